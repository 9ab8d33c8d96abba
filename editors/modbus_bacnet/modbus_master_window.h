#pragma once
// TFSetAccess: the Modbus master access tables for slaves addressed by their
// slave address ("Set Modbus Access"): read rules that poll a block of a
// slave into the data array and write rules that write a block from it;
// stored in ModbusM_SetAccess.xml. No window of the program opens it.
#include <string>
#include <vector>

#include "editors/modbus_bacnet/modbus_tables.h"

class TFSetAccess : public TModbusAccessWindow {
 public:
  explicit TFSetAccess(TComponent* AOwner = nullptr);
  ~TFSetAccess() override;

  // Per read row (entry r - 1 for row r): the topic index the row chose or
  // read from the file, so that of several equal names the row keeps its own.
  std::vector<int> ComboItem_Topic;

  // Index when the entry there is Topic, else the first entry equal to it,
  // else -1.
  int Get_Index_From_Topic(const std::string& Topic, int index) const;
  using TModbusAccessWindow::Get_Index_From_Topic;
  // The OK and Insert Row handlers under this window's names.
  void bitbtn1Click(TObject* Sender) { Btn_OKClick(Sender); }
  void Btn_InsertRowClick(TObject* Sender) { Btn_InsRowClick(Sender); }
  // Combo change of the read table: a Topic choice is remembered.
  void ComboChange(TObject* Sender, int ACol, int ARow, int AItemIndex, const std::string& ASelection);

 protected:
  void Show_Values() override;
};

extern TFSetAccess* FSetAccess;

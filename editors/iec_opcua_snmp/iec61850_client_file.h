#pragma once
// IEC_61850_Client.xml: the SCL files of the project's catalogue the client
// editor uses, the chosen data attributes with their mappings, and the chosen
// data sets with the mappings of their members. The SCL files stay in the
// catalogue folder; rows find their device by its position in the list and
// their data by the reference text.
#include <memory>
#include <string>
#include <vector>

#include "editors/iec_opcua_snmp/scl_decoder.h"
#include "platform/core/xml.h"

// One member of a chosen data set with its mapping.
struct TDataSet_DA {
  TIEC_DA* Select_DA = nullptr;
  std::string Position, bitAddress, conversion, multFactor, Mnemonic;
};

// One chosen data set (none found: no members).
struct TDataSet {
  TIEC_DataSet* Select_DataSet = nullptr;
  std::vector<std::unique_ptr<TDataSet_DA>> List_DAs;
};

// Entries that name the same SCL file share its one decoded device: nothing
// changes a decoded model but its tree nodes, set anew whenever it is shown.
using TIEC_Device_List = std::vector<std::shared_ptr<TIEC_Device>>;
using TDataSet_List = std::vector<std::unique_ptr<TDataSet>>;
// Table rows as their cell texts, the numbering column left out.
using TCell_Rows = std::vector<std::vector<std::string>>;

// The attribute names of the variables table's columns 1-18 and the data
// set table's columns 1-8.
extern const char* const kIEC_DA_Attributes[18];
extern const char* const kIEC_DataSet_Attributes[8];

struct TIEC_Client_File {
  TIEC_Device_List List_IEC_Dev;
  TCell_Rows DA_Rows;       // 18 cells each
  TCell_Rows DataSet_Rows;  // 8 cells each, row k paired with List_DataSet[k]
  TDataSet_List List_DataSet;
};

// Empties `doc` and builds the file. A table's rows are written when it has
// more than one, or one whose Index is not empty.
void Write_IEC_61850_Client(plat::XmlDocument& doc, const TIEC_Device_List& devices, const TCell_Rows& daRows,
                            const TCell_Rows& dataSetRows, const TDataSet_List& dataSets);

// Reads the loaded `doc` into `file`, decoding each listed SCL file from the
// `catalog` folder once, however many entries name it. A listed file that is
// missing or cannot be decoded keeps its place as a device with the stored
// name and no children, so the stored indexes of the devices after it still
// name the right ones; each one that cannot be decoded adds its reason to
// `problems`. A stored data set member pairs with the decoded member of the
// same type and reference, wherever it stands; one the set no longer holds is
// dropped.
void Read_IEC_61850_Client(const plat::XmlDocument& doc, const std::string& catalog, TIEC_Client_File& file,
                           std::vector<std::string>& problems);

// The data set of device `index` whose reference is `reference`, or null.
TIEC_DataSet* Get_DataSet(const TIEC_Device_List& devices, int index, const std::string& reference);

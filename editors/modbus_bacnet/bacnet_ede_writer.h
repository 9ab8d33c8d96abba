#pragma once
// The EDE file of the gateway's own BACnet server: a semicolon-separated text
// that lists the objects of BACnet_Slave_SetAccess.xml, numbered per object
// type, for other BACnet tools; the device instance and the name length come
// from ParGen.xml. The main window's protocol button runs it on the file the
// user chose.
#include <array>
#include <ctime>
#include <string>
#include <vector>

// One object line of the file.
class TBACnet_EDE_Obj {
 public:
  std::string Keyname, DevObjInstance, ObjectName, ObjectType, ObjectInstance, Description, UnitCode;
};

class TBACnet_EDE_Writer {
 public:
  // The project's folder: its name heads the file, its ParGen.xml and
  // BACnet_Slave_SetAccess.xml are read.
  explicit TBACnet_EDE_Writer(std::string projectDir);

  // The whole export to `path`; false with the message when a project file
  // cannot be read or the file cannot be written (an old file then stays).
  bool Build_EDE_File(const std::string& path, std::string& error);

  void Reset_Instance_Counters();
  bool Read_BACnet_Device(std::string& error);
  bool Read_BACnet_Objects(std::string& error);
  // The BACnet object type of a server table's Data Type (trimmed,
  // upper-cased); 0 for an unknown text.
  static int Get_Object_Type_Code(const std::string& text);
  // The type's next instance number (counted on); 0 and nothing counted for
  // a type the table does not know.
  int Next_Object_Instance(int type);
  static std::string Get_EDE_Model_Text();
  // "hh:mm:ss dd/mm/yyyy" of the local time.
  static std::string Get_TimeStamp();
  static std::string Format_TimeStamp(const std::tm& t);
  // The file's lines, each ended by CR LF.
  std::string EDE_Text() const;
  bool Write_EDE_File(const std::string& path, std::string& error) const;

  std::vector<TBACnet_EDE_Obj> EDE_Obj_List;
  std::string EDE_Device_Instance;
  bool EDE_Name_32_Chars = false;
  std::array<int, 18> EDE_Instance_Counters{};

 private:
  std::string projectDir_;
};

// Writes the EDE file of the project in `projectDir` to `path`.
bool Create_EDE_File(const std::string& projectDir, const std::string& path, std::string& error);

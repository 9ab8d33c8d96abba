#pragma once
// The SCL decoder: one IEC 61850 substation configuration file (.icd, .cid,
// .scd ...) as the object tree of its first server device: logical devices,
// logical nodes, data objects, data attributes with their members, and the
// data sets with the GOOSE control block that publishes each. Every data
// attribute and data set carries its object reference as text.
// Only the first IED, its first access point and that one's server are read.
#include <memory>
#include <string>
#include <vector>

class TTreeNode;

class TIEC_Device;

// One data attribute, or one member of a structured attribute (a leaf when
// it has no members).
class TIEC_DA {
 public:
  std::string fReference, fFC, fbType, fName;
  std::vector<std::unique_ptr<TIEC_DA>> List_DA;
  TTreeNode* TreeNode = nullptr;  // set by the client editor

  const std::string& Reference() const { return fReference; }
  const std::string& FC() const { return fFC; }
  const std::string& bType() const { return fbType; }
  const std::string& Name() const { return fName; }
  // Depth first over the members and theirs, whole names compared.
  TIEC_DA* Find_DA(const std::string& DA_Name) const;
  // The first leaf on the chain of first members; null without members.
  TIEC_DA* Find_First_DA() const;
};

// One data object or sub data object.
class TIEC_DO {
 public:
  std::string fName;
  std::vector<std::unique_ptr<TIEC_DO>> List_DO;
  std::vector<std::unique_ptr<TIEC_DA>> List_DA;
  TTreeNode* TreeNode = nullptr;

  const std::string& Name() const { return fName; }
  // Depth first over the sub data objects and theirs.
  TIEC_DO* Find_DO(const std::string& DO_Name) const;
  // Depth first over the attributes and their members (not sub data objects).
  TIEC_DA* Find_DA(const std::string& DA_Name) const;
  TIEC_DA* Find_First_DA() const;
};

// One data set; its members are attributes of the same device, not owned.
class TIEC_DataSet {
 public:
  std::string fName, fReference, fGooseName;
  std::vector<TIEC_DA*> List_DA;
  TTreeNode* TreeNode = nullptr;

  const std::string& Name() const { return fName; }
  const std::string& Reference() const { return fReference; }
  const std::string& GooseName() const { return fGooseName; }
};

class TIEC_LN {
 public:
  std::string flnClass, flnType, fPrefix, fInst;
  std::vector<std::unique_ptr<TIEC_DO>> List_DO;
  std::vector<std::unique_ptr<TIEC_DataSet>> List_DataSet;
  TTreeNode* TreeNode = nullptr;

  const std::string& lnClass() const { return flnClass; }
  const std::string& lnType() const { return flnType; }
  const std::string& Prefix() const { return fPrefix; }
  const std::string& Inst() const { return fInst; }
  TIEC_DO* Find_DO(const std::string& DO_Name) const;
};

class TIEC_LDevice {
 public:
  std::string fName;  // the logical device's inst
  std::vector<std::unique_ptr<TIEC_LN>> List_LN;
  TTreeNode* TreeNode = nullptr;

  const std::string& Name() const { return fName; }
  // The first logical node of the class (prefix and inst not compared).
  TIEC_LN* Find_LN(const std::string& LN_Class) const;
  // The logical node with exactly this prefix, class and instance.
  TIEC_LN* Find_LN(const std::string& Prefix, const std::string& LN_Class, const std::string& Inst) const;
};

class TIEC_Device {
 public:
  std::string fName;      // the IED's name
  std::string fFileName;  // the file's name without its folder
  std::vector<std::unique_ptr<TIEC_LDevice>> List_LDevice;
  TTreeNode* TreeNode = nullptr;

  const std::string& Name() const { return fName; }
  const std::string& FileName() const { return fFileName; }

  // Decodes the file at FileName_icd. A missing file or missing parts give a
  // device with fewer or no children; a file that is not well-formed XML, or
  // whose types contain themselves, gives null with the reason in `error`.
  static std::unique_ptr<TIEC_Device> Create(const std::string& FileName_icd, std::string& error);

  TIEC_LDevice* Find_LDevice(const std::string& LD_Name) const;
};

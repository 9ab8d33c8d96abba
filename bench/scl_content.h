#pragma once
// SCL content the benchmarks that decode one share.
#include <cstdint>
#include <string>

// An SCL file of many small elements, `size` bytes: data sets whose members
// are searched in the model, logical nodes each naming a type of its own,
// and data type templates.
inline std::string SclSmallElements(uint64_t size) {
  std::string s =
      "<?xml version=\"1.0\"?><SCL><IED name=\"I\"><AccessPoint><Server><LDevice inst=\"L\">"
      "<LN0 lnClass=\"LLN0\" lnType=\"T0\" inst=\"\">";
  s.reserve(size_t(size));
  const uint64_t half = size / 2;
  for (int i = 0; s.size() < half; ++i)
    s += "<DataSet name=\"D" + std::to_string(i) +
         "\"><FCDA ldInst=\"L\" lnClass=\"X\" lnInst=\"1\" doName=\"Q\"/></DataSet>";
  s += "</LN0>";
  const uint64_t three = size / 4 * 3;
  for (int i = 0; s.size() < three; ++i)
    s += "<LN lnClass=\"X\" lnType=\"T" + std::to_string(i) + "\" inst=\"1\"/>";
  s += "</LDevice></Server></AccessPoint></IED><DataTypeTemplates>";
  const std::string unit = "<DAType id=\"x\"><BDA name=\"b\"/></DAType>", tail = "</DataTypeTemplates></SCL>";
  while (s.size() + unit.size() + tail.size() <= size) s += unit;
  return s + tail;
}

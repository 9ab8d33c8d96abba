#pragma once
// Lists of texts as the item lists of combo boxes, list boxes and memos
// present them, and a plain list of texts.
#include <string>
#include <vector>

class TStrings {
 public:
  virtual ~TStrings() = default;
  virtual int Count() const = 0;
  virtual std::string Get(int i) const = 0;
  virtual void Put(int i, const std::string& s) = 0;
  virtual void Insert(int i, const std::string& s) = 0;
  virtual void Delete(int i) = 0;
  virtual void Clear() = 0;

  std::string operator[](int i) const { return Get(i); }
  int Add(const std::string& s);
  void AddStrings(const std::vector<std::string>& list);
  // Position of the first entry equal to `s` without regard to the case of
  // a-z, or -1.
  int IndexOf(const std::string& s) const;
  // The entries joined with line breaks ("\n" after each); SetText splits at
  // CR LF, CR or LF.
  std::string Text() const;
  void SetText(const std::string& text);
  void Assign(const TStrings& other);
  std::vector<std::string> ToVector() const;
};

class TStringList : public TStrings {
 public:
  int Count() const override { return int(items_.size()); }
  std::string Get(int i) const override;
  void Put(int i, const std::string& s) override;
  void Insert(int i, const std::string& s) override;
  void Delete(int i) override;
  void Clear() override { items_.clear(); }
  // Sorts without regard to the case of a-z.
  void Sort();

 private:
  std::vector<std::string> items_;
};

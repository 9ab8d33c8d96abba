#include "platform/ui/dialogs.h"

#include <QClipboard>
#include <QFileDialog>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>

#include "platform/ui/qt_glue.h"
#include "platform/ui/test_hooks.h"

// The window a dialog opened now belongs to (form.cpp).
QWidget* DialogOwner(const QWidget* self = nullptr);

namespace {

const char* CaptionOf(TMsgDlgType t) {
  switch (t) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    default: return "";
  }
}

// Ctrl+C in a message box copies its text, as the system's boxes of the
// program's first home do, so a user can hand the message on as it stands.
class TCopyBoxText : public QObject {
 public:
  // After the text is set: its label may take the focus (a click selects
  // its text) and keep the key from the box.
  explicit TCopyBoxText(QMessageBox* box) : QObject(box), box_(box) {
    box->installEventFilter(this);
    for (QWidget* w : box->findChildren<QWidget*>()) w->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::KeyPress && e->type() != QEvent::ShortcutOverride) return false;
    if (!static_cast<QKeyEvent*>(e)->matches(QKeySequence::Copy)) return false;
    // The key is the box's own, not a shortcut of another window.
    e->accept();
    if (e->type() == QEvent::KeyPress) QGuiApplication::clipboard()->setText(box_->text());
    return true;
  }

 private:
  QMessageBox* box_;
};

int CloseResult(TMsgDlgButtons b) {
  if (b & mbCancel) return mrCancel;
  if (b & mbNo) return mrNo;
  return mrOk;
}

struct TBoxButton {
  TMsgDlgButtons bit;
  QMessageBox::StandardButton qt;
  int result;
};
// In the order a default is chosen when none is given.
const TBoxButton kBoxButtons[] = {{mbYes, QMessageBox::Yes, mrYes},
                                  {mbNo, QMessageBox::No, mrNo},
                                  {mbOK, QMessageBox::Ok, mrOk},
                                  {mbCancel, QMessageBox::Cancel, mrCancel}};

TMsgDlgButtons DefaultOf(TMsgDlgButtons buttons, TMsgDlgButtons asked) {
  if (asked && (buttons & asked) == asked && (asked & (asked - 1)) == 0) return asked;
  for (const TBoxButton& b : kBoxButtons)
    if (buttons & b.bit) return b.bit;
  return mbOK;
}

}  // namespace

int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int /*HelpCtx*/,
               TMsgDlgButtons DefaultButton) {
  if (Buttons == 0) Buttons = mbOK;
  plat::MessageBoxCall call{DlgType, Msg, CaptionOf(DlgType), Buttons, DefaultOf(Buttons, DefaultButton),
                            CloseResult(Buttons)};
  if (const plat::MessageBoxHandler* h = plat::ActiveMessageBoxHandler()) {
    plat::MessageBoxHandler handler = *h;
    return handler(call);
  }
  // Transient for the window that asks, not for the program's hidden leader;
  // that window has the keyboard again when the box closes.
  QPointer<QWidget> owner = DialogOwner();
  QMessageBox box(owner);
  box.setWindowTitle(ToQ(call.Caption));
  box.setText(ToQ(Msg));
  box.setTextFormat(Qt::PlainText);
  new TCopyBoxText(&box);
  switch (DlgType) {
    case mtWarning: box.setIcon(QMessageBox::Warning); break;
    case mtError: box.setIcon(QMessageBox::Critical); break;
    case mtInformation: box.setIcon(QMessageBox::Information); break;
    case mtConfirmation: box.setIcon(QMessageBox::Question); break;
    default: break;
  }
  QMessageBox::StandardButtons set;
  for (const TBoxButton& b : kBoxButtons)
    if (Buttons & b.bit) set |= b.qt;
  box.setStandardButtons(set);
  for (const TBoxButton& b : kBoxButtons) {
    if (b.bit == call.DefaultButton) box.setDefaultButton(b.qt);
    if ((Buttons & b.bit) && b.result == call.EscapeResult) box.setEscapeButton(b.qt);
  }
  int r = box.exec();
  if (owner && owner->isVisible()) owner->activateWindow();
  for (const TBoxButton& b : kBoxButtons)
    if (r == b.qt) return b.result;
  return call.EscapeResult;
}

void ShowMessage(const std::string& Msg) { MessageDlg(Msg, mtInformation, mbOK); }

namespace plat {

std::string AddDefaultExt(const std::string& fileName, const std::string& defaultExt) {
  std::string ext = defaultExt;
  if (ext.rfind("*.", 0) == 0) ext = ext.substr(2);
  else if (!ext.empty() && ext[0] == '.') ext = ext.substr(1);
  if (ext.empty() || fileName.empty()) return fileName;
  size_t slash = fileName.find_last_of("/\\");
  std::string base = slash == std::string::npos ? fileName : fileName.substr(slash + 1);
  if (base.find('.') != std::string::npos) return fileName;
  return fileName + "." + ext;
}

}  // namespace plat

namespace {
// "Desc|*.a;*.b|Other|*.c" -> "Desc (*.a *.b);;Other (*.c)"
QString QtFilter(const std::string& filter) {
  QStringList parts = ToQ(filter).split('|');
  QStringList out;
  for (int i = 0; i + 1 < parts.size(); i += 2) {
    QString pats = parts[i + 1];
    pats.replace(';', ' ');
    out << parts[i] + " (" + pats + ")";
  }
  return out.join(";;");
}
}  // namespace

bool TFileDialogBase::Run(bool save) {
  plat::FileDialogCall call{save, Filter, DefaultExt, InitialDir, FileName, Title};
  std::string chosen;
  bool ok = false;
  if (const plat::FileDialogHandler* h = plat::ActiveFileDialogHandler()) {
    plat::FileDialogHandler handler = *h;
    ok = handler(call, chosen);
  } else {
    QFileDialog dlg(DialogOwner(), ToQ(Title), ToQ(InitialDir));
    dlg.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dlg.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    dlg.setOption(QFileDialog::DontConfirmOverwrite, !OverwritePrompt);
    QString qf = QtFilter(Filter);
    if (!qf.isEmpty()) {
      dlg.setNameFilters(qf.split(";;"));
      QStringList fl = qf.split(";;");
      if (FilterIndex >= 1 && FilterIndex <= fl.size()) dlg.selectNameFilter(fl[FilterIndex - 1]);
    }
    if (!FileName.empty()) dlg.selectFile(ToQ(FileName));
    if (dlg.exec() == QDialog::Accepted && !dlg.selectedFiles().isEmpty()) {
      chosen = FromQ(dlg.selectedFiles().front());
      ok = true;
    }
  }
  if (!ok) return false;
  FileName = save ? plat::AddDefaultExt(chosen, DefaultExt) : chosen;
  return true;
}

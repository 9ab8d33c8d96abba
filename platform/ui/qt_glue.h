#pragma once
// Qt-side helpers of the window layer (platform internal).
#include <QString>
#include <string>

#include "platform/gfx/qt_bridge.h"

inline QString ToQ(const std::string& s) { return QString::fromUtf8(s.data(), qsizetype(s.size())); }
inline std::string FromQ(const QString& s) { return s.toUtf8().toStdString(); }

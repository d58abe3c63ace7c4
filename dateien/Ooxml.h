#pragma once

// The names of Office Open XML that a workbook written by this program uses.

#include <QLatin1StringView>

namespace Ooxml {

inline constexpr QLatin1StringView Haupt("http://schemas.openxmlformats.org/spreadsheetml/2006/main");
inline constexpr QLatin1StringView Beziehungen("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline constexpr QLatin1StringView Paketbeziehungen("http://schemas.openxmlformats.org/package/2006/relationships");
inline constexpr QLatin1StringView Inhaltstypen("http://schemas.openxmlformats.org/package/2006/content-types");
// Content types of parts, after "application/vnd.openxmlformats-officedocument.".
inline constexpr QLatin1StringView Typanfang("application/vnd.openxmlformats-officedocument.");

} // namespace Ooxml

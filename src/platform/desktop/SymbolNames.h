#pragma once

// The one table of symbols the views draw: each symbol name the designs use ("speaker.wave.2.fill")
// with the icon of the @tabler/icons package (MIT) drawn for it. scripts/fetch-icons reads the file
// names from this table and puts those icons into the resource folder's "Icons" subfolder; views
// draw them tinted (kit/Icons.h). A view that needs another symbol adds a row here.

#include <QString>
#include <QStringView>

#include <optional>
#include <span>

struct SymbolName
{
    const char *symbol;
    const char *file; // in the package's icons/outline/ folder
};

std::span<const SymbolName> symbolNames();

// The icon file drawn for a symbol, or none for a symbol the table does not know.
std::optional<QString> symbolFile(QStringView symbol);

// The font picker: its groups, each row in the face its name resolves to, the bound name's row
// shown, and choices written through the binding.
#include "styles/widgets/FontPopUp.h"
#include "Bound.h"
#include "Choosing.h"
#include "styles/CaptionFont.h"
#include "styles/widgets/StyledPopUpButton.h"

#include <gtest/gtest.h>

namespace {

using BoundName = stylewidgets::Bound<QString>;

QComboBox &comboOf(const FontPopUp &picker)
{
    return *picker.button()->popUp();
}

} // namespace

TEST(FontPopUp, listsTheGroupsWithEachRowInTheFaceItsNameResolvesTo)
{
    BoundName bound {QStringLiteral("system:bold")};
    FontPopUp picker(bound.binding());
    const QComboBox &combo = comboOf(picker);
    QStringList headers;
    // Counts only the rows that can be chosen. It doubles as the index into the flat list of
    // options, so it must not advance on a header or each later row would be compared with the
    // wrong font.
    int items = 0;
    for (int row = 0; row < combo.count(); ++row) {
        const auto kind
            = static_cast<StyledMenuRow::Kind>(combo.itemData(row, StyledMenuRow::kindRole).toInt());
        if (kind == StyledMenuRow::Kind::header) {
            headers << combo.itemText(row);
            continue;
        }
        const CaptionStyle::FontOption &option = CaptionStyle::fontOptions().at(items++);
        EXPECT_EQ(combo.itemText(row), option.label);
        EXPECT_EQ(combo.itemData(row, StyledMenuRow::idRole).toString(), option.name);
        CaptionStyle style;
        style.fontName = option.name;
        style.fontSize = 14;
        // The expected face is worked out from the option's name by nsFont, at size 14, so each
        // row must be drawn in the font its own name leads to.
        EXPECT_EQ(combo.itemData(row, Qt::FontRole).value<QFont>(), nsFont(style, 1))
            << option.name.toStdString();
    }
    EXPECT_EQ(headers, (QStringList {"Vist", "System", "Mac"}));
    // The loop checks only rows that exist; this total catches an option that has no row at all.
    EXPECT_EQ(items, CaptionStyle::fontOptions().size());
    EXPECT_EQ(picker.button()->debugName(), QStringLiteral("font"));
}

TEST(FontPopUp, showsTheBoundNamesRowAndNoneForAnUnknownName)
{
    BoundName bound {QStringLiteral("mono:medium")};
    FontPopUp picker(bound.binding());
    EXPECT_EQ(comboOf(picker).currentText(), QStringLiteral("System Mono"));

    // The last name differs from a real one only by a capital letter, so names are matched with
    // regard to case.
    for (const QString unknown : {"Comic-Nonexistent", "", "mono:Medium"}) {
        // Changes the value behind the control and around the recorded writes. The picker learns
        // of it from refresh(), and the list of writes must stay empty.
        bound.value = unknown;
        picker.refresh();
        EXPECT_EQ(comboOf(picker).currentIndex(), -1) << unknown.toStdString();
    }
    EXPECT_EQ(bound.writes.size(), 0) << "showing a name never writes it";
}

TEST(FontPopUp, choosingARowWritesItsName)
{
    BoundName bound {QStringLiteral("system:bold")};
    FontPopUp picker(bound.binding());
    QComboBox &combo = comboOf(picker);
    // The row is found by the name stored with it, not by the visible label, so headers and label
    // wording do not matter.
    stylewidgets::choosePopUpRow(combo, combo.findData(QStringLiteral("Didot"), StyledMenuRow::idRole));
    EXPECT_EQ(bound.value, QStringLiteral("Didot"));
    EXPECT_EQ(bound.writes.size(), 1);
    // Reads the binding again, so the row must still match the stored name and not merely be the
    // last one clicked.
    picker.refresh();
    EXPECT_EQ(combo.currentText(), QStringLiteral("Didot"));
}

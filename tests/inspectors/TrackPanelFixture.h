#pragma once

// The track panel over a real editor state, following its active track, with lookups of its
// controls by the names a person reads.

#include "InspectorFixture.h"
#include "inspectors/widgets/TrackPanel.h"
#include "kit/widgets/controls/DetailRow.h"
#include "kit/widgets/controls/SwitchRow.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

struct TrackPanelTest : PaneTest
{
    // Opens the project and makes its track at `active` the panel's.
    void openShowing(const Project &project, qsizetype active = 0, bool rebuild = false)
    {
        open(project, rebuild);
        state.activateTrack(project.tracks.at(active).id);
    }

    template<class T = QWidget> T *find(const QString &name) const
    {
        auto *found = panel.findChild<T *>(name);
        EXPECT_TRUE(found) << name.toStdString();
        return found;
    }
    kit::SwitchRow *toggle(const QString &name) const { return find<kit::SwitchRow>(name); }
    QAbstractButton *button(const QString &name) const { return find<QAbstractButton>(name); }
    QString row(const QString &name) const { return find<DetailRow>(name)->value(); }
    // A person's click on a switch.
    void flip(const QString &name) const { toggle(name)->button()->click(); }
    bool shows(const QString &name) const { return find(name)->isVisibleTo(&panel); }
    bool enabled(const QString &name) const { return find(name)->isEnabled(); }
    QString name() const { return panel.nameField()->text(); }
    // Whether a note of this text shows.
    bool showsNote(const QString &text) const
    {
        const QList<QLabel *> labels = panel.findChildren<QLabel *>();
        return std::any_of(labels.begin(), labels.end(), [&](QLabel *label) {
            return label->text() == text && label->isVisibleTo(&panel);
        });
    }

    TrackPanel panel {state};
};

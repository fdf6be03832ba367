#pragma once

// The five ready-made structures a new video can start from: a talking head, a tutorial, a b-roll
// montage, a before-and-after and a listicle. Each is a template built in code, its picture slots
// end to end without starts, one sound slot from 0 as long as the picture, and a few styled texts.
// The raw value is the structure's identity and the word the command line takes; the title is the
// template's name, and the template's notes are the line shown beside it.

#include "Template.h"
#include "model/json/EnumNames.h"

#include <QString>

#include <optional>

enum class BuiltInStructure { talkingHead, tutorial, montage, beforeAfter, listicle };

template<> struct EnumNames<BuiltInStructure>
{
    static constexpr std::array<std::pair<BuiltInStructure, std::string_view>, 5> entries {{
        {BuiltInStructure::talkingHead, "talking-head"},
        {BuiltInStructure::tutorial, "tutorial"},
        {BuiltInStructure::montage, "montage"},
        {BuiltInStructure::beforeAfter, "before-after"},
        {BuiltInStructure::listicle, "listicle"},
    }};
};

namespace Structure {

// "Talking head", "Tutorial", "B-roll montage", "Before and after", "Listicle".
QString title(BuiltInStructure structure);

// The structure whose raw value or title the text is, in any letter case, once spaces and tabs
// around it are trimmed; a line break makes the text name nothing.
std::optional<BuiltInStructure> named(const QString &text);

// A new template of the structure's slots and texts, equal on every call; no source.
Template template_(BuiltInStructure structure);

} // namespace Structure

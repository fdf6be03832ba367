#pragma once

// The services and values that subsystems keep for one editor state: the viewer's, the sheets',
// the imports', the project file's, the session history's and the autosave timer here in the
// editor; the asset store, the importer, the preview and the style stores in the media library;
// the caption lookup, the subtitles' values and transcription settings, the AI settings and the
// reel cloner, the timeline's caches, the export's values and exporter, the recording's values and
// devices, and the workspace's values and project watch above it. The state's core cannot name
// their types, so each subsystem finds its own by type through an accessor of its own
// (viewerState(), assets(), workspaceState(), ...), which only looks it up (at()).
//
// Every unit is made as the state starts, in a fixed order: the editor's own in the state's
// constructor (AppState.cpp), then the media's through the media port (media/MediaStartUp.h), then
// those of the libraries above through the program port (editor/seams/EditorPorts.h), which the
// program's composition root fills (app/Session.h). A suite or a benchmark with a state of its own
// makes the units its code reaches the same way, through each library's unit maker; a unit
// nobody made is a programming error, which at() says by name.
//
// Invariants: at most one service of each type; a service, once made, stays at the same address
// until the state ends. Services go in the reverse order of their making, before any service the
// state owns itself, since they may hold references to those; a service that holds another (the
// importer holds the asset store) is made after it, so goes before it.
//
// Threads: main thread only, like the state.

#include <QtGlobal>

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

class AppState;

class AttachedServices
{
public:
    AttachedServices() = default;
    AttachedServices(const AttachedServices &) = delete;
    AttachedServices &operator=(const AttachedServices &) = delete;
    ~AttachedServices();

    // Keeps `service` as the state's T; made once, as the state starts.
    template<class T> T &add(std::unique_ptr<T> service)
    {
        Q_ASSERT(!find<T>());
        T &kept = *service;
        m_services.emplace_back(std::type_index(typeid(T)), std::shared_ptr<T>(std::move(service)));
        return kept;
    }

    // The service of type T, which the state's start made; a missing one is a programming error.
    template<class T> T &at() const
    {
        T *found = find<T>();
        if (!found)
            qFatal("No %s was made as the state started", typeid(T).name());
        return *found;
    }

    // The service of type T, or null while none was made.
    template<class T> T *find() const
    {
        const std::type_index type(typeid(T));
        for (const auto &[key, service] : m_services) {
            if (key == type)
                return static_cast<T *>(service.get());
        }
        return nullptr;
    }

private:
    // In the order of making; the shared pointers remember how to destroy each type.
    std::vector<std::pair<std::type_index, std::shared_ptr<void>>> m_services;
};

// The services kept for `state`, for a unit that needs nothing else of the state.
AttachedServices &attached(const AppState &state);

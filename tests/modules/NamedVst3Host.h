#pragma once

#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

// A VST3 host of the tests' own that loads the module file itself and gives the
// plug-in the name it chooses for itself, as a DAW does (Ardour names itself
// "Ardour", whatever its process is called). It plays, and hands the plug-in
// its parameter changes in the input of its process calls, on a thread it names
// its process thread. What the plug-in tells it lands in its controls: the
// values of edits, and on a restart with changed values, every value read back
// from the edit controller on the thread of the restart, as Ardour does. Values
// in a process call's output go to its record of the plug-in's values only.
class NamedVst3Host
{
public:
    NamedVst3Host (const std::string& modulePath, const std::string& hostName);
    ~NamedVst3Host();

    NamedVst3Host (const NamedVst3Host&) = delete;
    NamedVst3Host& operator= (const NamedVst3Host&) = delete;

    bool isReady() const noexcept;
    std::string failure() const;

    // The id of the parameter with this title, 0 when there is none.
    unsigned parameterId (const std::string& title) const;

    // Gives the plug-in back the state it reports: a state load of the host's.
    bool reloadState();

    // Queued for the next block.
    void setParameter (unsigned id, double normalisedValue);
    // One block of the playing transport, processed on the calling thread,
    // which becomes the host's process thread.
    void processBlock (int numSamples);

    // What the host's controls show of a parameter (-1 when nothing reached them).
    double control (unsigned id) const;
    // What the host recorded of the plug-in's values from process outputs.
    double recorded (unsigned id) const;

    struct Restart
    {
        int flags = 0;
        bool onProcessThread = false;
        bool insideProcessCall = false;
    };

    std::vector<Restart> restarts() const;
    // Calls the plug-in made into the host from a thread the host did not make
    // (neither the one that created it nor its process thread).
    int callsFromOtherThreads() const noexcept;

private:
    struct Session;
    std::unique_ptr<Session> session;
};

/*
 * Keeps started routines in a list and steps the live ones on Tick. Ending a routine takes two
 * stages: its entry is flagged dead and its frame destroyed, then Compact erases the entry once
 * busy_ is back to zero. The delay matters because routine code and destructors of its locals can
 * call Start, Stop or the kill methods while an outer call is still using the list.
 */
#include <algorithm>
#include <cstdio>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/Routine.h"

namespace eng {
namespace {

std::string ErrorText(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "unknown exception";
  }
}

}  // namespace

Scheduler& Scheduler::Instance() {
  // Never destroyed: nodes held by other statics may still kill their routines at exit.
  static auto* scheduler = new Scheduler;
  return *scheduler;
}

RoutineId Scheduler::Start(const void* owner, Routine routine, std::string debugName) {
  auto entry = std::make_unique<Entry>();
  const RoutineId id = nextId_++;
  entry->id = id;
  entry->owner = owner;
  entry->name = std::move(debugName);
  entry->routine = std::move(routine);
  // The Entry is on the heap, so this reference holds even if the first step starts more routines
  // and entries_ reallocates. It is listed before Run so that a kill during that step finds it.
  Entry& added = *entry;
  entries_.push_back(std::move(entry));
  Run(added);
  if (busy_ == 0) Compact();  // may free `added` if it already finished
  return id;
}

void Scheduler::Run(Entry& entry) {
  ++busy_;
  entry.running = true;
  // Stays true if Step throws, so a routine whose wait failed is ended, not polled again.
  bool finished = true;
  try {
    finished = entry.routine.Step();
    if (finished) {
      if (auto error = entry.routine.Error())
        Log::Error("routine '" + entry.name + "' stopped by an error: " + ErrorText(error));
    }
  } catch (const std::exception& e) {
    Log::Error("routine '" + entry.name + "' stopped by an error in its wait: " + e.what());
  }
  entry.running = false;
  if (finished || entry.dead) {
    // Killed while it ran (its owner destroyed itself) or done: never resumed again.
    entry.dead = true;
    // Destroys the frame at the end of this block, while busy_ is above zero, so a local's
    // destructor that starts or stops routines cannot trigger Compact here.
    Routine gone = std::move(entry.routine);
  }
  --busy_;
}

void Scheduler::Tick() {
  ++busy_;
  const size_t count = entries_.size();  // routines started during the tick wait for the next
  // An index survives the push_back of a newly started routine, where an iterator might not.
  for (size_t i = 0; i < count; ++i) {
    Entry& entry = *entries_[i];
    if (!entry.dead) Run(entry);
  }
  --busy_;
  if (busy_ == 0) Compact();
}

void Scheduler::Kill(Entry& entry, std::vector<Routine>& graveyard) {
  if (entry.dead) return;
  entry.dead = true;
  // A running routine is destroyed by Run once it suspends; destroying its frame now
  // would pull the stack out from under it.
  if (!entry.running) graveyard.push_back(std::move(entry.routine));
}

void Scheduler::KillOwnedBy(const void* owner) {
  if (!owner) return;
  // Frames are collected here and destroyed after the loop, since a destructor calling Start would
  // grow entries_ during the iteration.
  std::vector<Routine> graveyard;
  for (auto& entry : entries_)
    if (entry->owner == owner) Kill(*entry, graveyard);
  ++busy_;
  graveyard.clear();  // destructors of locals may start or kill routines
  --busy_;
  if (busy_ == 0) Compact();
}

void Scheduler::Stop(RoutineId id) {
  std::vector<Routine> graveyard;
  for (auto& entry : entries_)
    if (entry->id == id) Kill(*entry, graveyard);
  ++busy_;
  graveyard.clear();
  --busy_;
  if (busy_ == 0) Compact();
}

void Scheduler::KillAll() {
  std::vector<Routine> graveyard;
  // Routines started by destructors in clear() are added after this loop and survive.
  for (auto& entry : entries_) Kill(*entry, graveyard);
  ++busy_;
  graveyard.clear();
  --busy_;
  if (busy_ == 0) Compact();
}

bool Scheduler::IsRunning(RoutineId id) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [id](const auto& e) { return e->id == id && !e->dead; });
}

bool Scheduler::AnyElapsing(const std::function<bool(const void* owner)>& ownedBy) const {
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const auto& e) { return !e->dead && ownedBy(e->owner) && e->routine.Elapses(); });
}

size_t Scheduler::Count() const {
  return static_cast<size_t>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return !e->dead; }));
}

// Call only with busy_ at zero. Dead entries have given up their frames by then, so no local's
// destructor runs during the erase, and the remaining entries keep their start order.
void Scheduler::Compact() {
  entries_.erase(std::remove_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->dead; }),
                 entries_.end());
}

std::string Scheduler::DebugDump() const {
  std::string text;
  for (const auto& entry : entries_) {
    if (entry->dead) continue;
    char head[64];
    std::snprintf(head, sizeof head, "#%llu ", static_cast<unsigned long long>(entry->id));
    char owner[32];
    std::snprintf(owner, sizeof owner, "%p", entry->owner);
    text += head + (entry->name.empty() ? std::string("(unnamed)") : entry->name) + " [owner " + owner +
            "]: " + entry->routine.Describe() + "\n";
  }
  return text;
}

}  // namespace eng

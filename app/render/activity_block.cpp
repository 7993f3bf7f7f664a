/*
 * Turns one interactive lesson block into a framed widget. create first reads the whole block into
 * an activity::Input variant, then std::visit hands that value to Builder, whose overload for the
 * variant's current alternative constructs the matching activity or game widget. A null result
 * from Builder means the block draws nothing, so create returns nullptr with no frame. Otherwise
 * the widget is wrapped in an ActivityShell that uses the area's light colour for its border,
 * while the main colour goes to the activity as its accent.
 */
#include "render/activity_block.h"

#include "lesson/activity_input.h"
#include "render/activity_chrome.h"
#include "render/activities/choice.h"
#include "render/activities/highlight_reading.h"
#include "render/activities/marking.h"
#include "render/activities/ordering.h"
#include "render/activities/study.h"
#include "render/activities/text_entry.h"
#include "render/games/hangman.h"
#include "render/games/memory.h"
#include "render/games/wordsearch.h"

namespace corvessa {

namespace {

// Builds the unframed activity for a reading of the block's keys; nullptr for nothing.
struct Builder {
    // index is passed to every scored activity so that its results reach run under this block's
    // place; the reading-only overloads (SequenceReading, HighlightReading, Flashcards, Branch)
    // take only the accent and the input.
    int index;
    LessonRun* run;
    QColor accent;

    // monostate is the variant's empty alternative; returning nullptr here makes create return
    // nullptr as well.
    QWidget* operator()(const std::monostate&) const { return nullptr; }
    QWidget* operator()(const activity::Choice& in) const { return new ChoiceActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Reveal& in) const { return new RevealActivity(index, run, accent, in); }
    QWidget* operator()(const activity::FillBlank& in) const { return new FillBlankActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Numeric& in) const { return new NumericActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Sort& in) const { return new SortActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Match& in) const { return new MatchActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Sequence& in) const { return new SequenceActivity(index, run, accent, in); }
    QWidget* operator()(const activity::SequenceReading& in) const { return new SequenceReading(accent, in); }
    QWidget* operator()(const activity::HighlightReading& in) const { return new HighlightReading(accent, in); }
    QWidget* operator()(const activity::ErrorDetective& in) const { return new ErrorDetectiveActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Highlight& in) const { return new HighlightActivity(index, run, accent, in); }
    // An empty deck or a branch without nodes shows nothing at all, frame included.
    QWidget* operator()(const activity::Flashcards& in) const {
        return in.cards.isEmpty() ? nullptr : new FlashcardsActivity(accent, in);
    }
    QWidget* operator()(const activity::Branch& in) const {
        return in.nodes.isEmpty() ? nullptr : new BranchActivity(accent, in);
    }
    QWidget* operator()(const activity::Memory& in) const { return new MemoryActivity(index, run, accent, in); }
    QWidget* operator()(const activity::Wordsearch& in) const { return new WordsearchActivity(index, run, accent, in, index); }
    QWidget* operator()(const activity::Hangman& in) const { return new HangmanActivity(index, run, accent, in); }
};

} // namespace

QWidget* ActivityBlock::create(const Json& block, int blockIndex, LessonRun* run, const QColor& main,
                               const QColor& light, QWidget* parent) {
    // Every key is read (and may throw) before the first widget exists, so a failing block
    // leaves nothing half-built behind.
    const activity::Input input = activity::readActivity(block);
    // Builder copies blockIndex, run and main by value, so the visit depends on none of create's
    // other arguments.
    QWidget* child = std::visit(Builder{blockIndex, run, main}, input);
    if (!child) return nullptr;
    // child is built without a parent; adding it to the shell's layout reparents it, so from here
    // on the shell owns it and deletes it with itself.
    return new ActivityShell(child, light, parent);
}

} // namespace corvessa

#pragma once
// The answers given while one lesson is open. Nothing of a run is stored.
#include <QMap>
#include <QObject>
#include <QSet>

namespace corvessa {

struct ActivityResult {
    bool correct = false;
    bool operator==(const ActivityResult&) const = default;
};

class LessonRun : public QObject {
    Q_OBJECT
public:
    explicit LessonRun(QObject* parent = nullptr) : QObject(parent) {}

    // Stores the result under the block index (replacing an earlier one) and tells every
    // listener before returning.
    void report(int blockIndex, ActivityResult result) {
        m_results.insert(blockIndex, result);
        emit changed();
    }

    const QMap<int, ActivityResult>& results() const { return m_results; }

    // Forgets every result (the lesson's activities start again) and tells every listener.
    void reset() {
        m_results.clear();
        emit changed();
    }

    // Entries whose result is correct, graded or not.
    int correct() const {
        int n = 0;
        for (const auto& r : m_results) n += r.correct ? 1 : 0;
        return n;
    }

    // Graded blocks with an answer, and those answered right.
    int answered(const QSet<int>& gradedIndices) const {
        int n = 0;
        for (int i : gradedIndices) n += m_results.contains(i) ? 1 : 0;
        return n;
    }
    int gradedCorrect(const QSet<int>& gradedIndices) const {
        int n = 0;
        for (int i : gradedIndices) {
            const auto it = m_results.constFind(i);
            n += it != m_results.cend() && it->correct ? 1 : 0;
        }
        return n;
    }

    // Right answers over graded blocks; exactly 1.0 when there is none to grade.
    double completionScore(const QSet<int>& gradedIndices) const {
        if (gradedIndices.isEmpty()) return 1.0;
        return std::min(1.0, double(gradedCorrect(gradedIndices)) / double(gradedIndices.size()));
    }

signals:
    void changed();

private:
    QMap<int, ActivityResult> m_results;
};

} // namespace corvessa

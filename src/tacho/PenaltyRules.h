#pragma once
// The fines table kary.cfg: one rule a line, "kind;mode;threshold;step;amount;text", the text
// being everything after the fifth ';'. The file comes with the installation; the program only
// reads it, afresh at every analysis, so an edit counts from the next report on.
#include <QByteArray>
#include <QString>

#include <cstdint>
#include <vector>

struct TPenaltyRule
{
    std::int32_t Kind = 0;
    char Mode = 's';            // 's' flat, anything else stepped
    std::int32_t Threshold = 0; // minutes
    std::int32_t Step = 0;      // minutes
    std::int32_t Amount = 0;
    QString Text;
    friend bool operator==(const TPenaltyRule &, const TPenaltyRule &) = default;
};

class PenaltyTable
{
public:
    // The rules of kary.cfg in the program folder; a missing file gives no rules (no fines).
    static PenaltyTable load();
    static PenaltyTable loadFile(const QString &path);
    // One line of the file; false (and nothing added) when it does not hold the five fields.
    bool addRule(const QByteArray &line);

    // The fine of a breach of `kind` exceeding its limit by `excessSeconds`, and the text of the
    // kind's first rule (empty when the kind has none).
    std::int32_t compute(std::int32_t kind, std::int64_t excessSeconds, QString *text) const;

    const std::vector<TPenaltyRule> &rules() const { return m_rules; }

private:
    std::vector<TPenaltyRule> m_rules;
};

/*
 * Reads the fines file into an ordered rule list and works out the fine for a breach from it.
 * Loading splits the bytes into lines and hands each non-blank one to the parser, which appends a
 * rule or refuses the line. The calculation then walks the whole list and adds up every rule of
 * the asked kind, so several rules can build one fine, while file order decides whose text is
 * shown.
 */
#include "tacho/PenaltyRules.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczePliki.h"

#include <QFile>

#include <algorithm>
#include <limits>
#include <optional>

namespace {

// Blanks around the number are accepted, but an empty field or one like "12x" gives nullopt, which
// keeps a bad field apart from a real 0.
std::optional<std::int32_t> penaltyInt(const QByteArray &field)
{
    bool ok = false;
    const int v = field.trimmed().toInt(&ok);
    return ok ? std::optional<std::int32_t>(v) : std::nullopt;
}

std::int32_t saturatedFine(std::int64_t v)
{
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
            v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

} // namespace

PenaltyTable PenaltyTable::load()
{
    return loadFile(Robocze::KatalogProgramu() + QStringLiteral("kary.cfg"));
}

PenaltyTable PenaltyTable::loadFile(const QString &path)
{
    PenaltyTable table;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return table;
    const QList<QByteArray> lines = f.readAll().split('\n');
    // Blank lines are counted too, so the number in the log matches the line in the file.
    int number = 0;
    for (QByteArray line : lines) {
        ++number;
        if (line.endsWith('\r'))
            line.chop(1);
        if (line.trimmed().isEmpty())
            continue;
        // a broken line costs only its own rule, and the log says which one it was
        if (!table.addRule(line))
            TraceBledow(QStringLiteral("kary.cfg: pominięty wiersz %1: %2")
                                .arg(number)
                                .arg(velmo::fromCp1250(line.left(200))));
    }
    return table;
}

bool PenaltyTable::addRule(const QByteArray &line)
{
    QList<QByteArray> fields;
    qsizetype from = 0;
    // Only the first five fields are split off, so the text may itself hold ';'. With no fifth ';'
    // the last field runs to the line's end and from becomes size + 1, which marks the text as
    // absent.
    while (fields.size() < 5) {
        const qsizetype at = line.indexOf(';', from);
        if (at < 0) {
            fields.append(line.mid(from));
            from = line.size() + 1;
            break;
        }
        fields.append(line.mid(from, at - from));
        from = at + 1;
    }
    if (fields.size() < 5)
        return false;
    const auto kind = penaltyInt(fields[0]);
    const QByteArray mode = fields[1].trimmed();
    const auto threshold = penaltyInt(fields[2]);
    const auto step = penaltyInt(fields[3]);
    const auto amount = penaltyInt(fields[4]);
    if (!kind || mode.isEmpty() || !threshold || !step || !amount)
        return false;
    TPenaltyRule r;
    r.Kind = *kind;
    // Only the first byte counts and case matters: "S" makes a stepped rule.
    r.Mode = mode.at(0);
    r.Threshold = *threshold;
    r.Step = *step;
    r.Amount = *amount;
    r.Text = from <= line.size() ? velmo::fromCp1250(line.mid(from)) : QString();
    m_rules.push_back(r);
    return true;
}

std::int32_t PenaltyTable::compute(std::int32_t kind, std::int64_t excessSeconds,
                                   QString *text) const
{
    // Whole minutes, rounded down: 3659 s count as 60. A negative excess counts as 0.
    const std::int64_t m = std::max<std::int64_t>(excessSeconds, 0) / 60;
    std::int64_t fine = 0;
    bool first = true;
    if (text)
        text->clear();
    for (const TPenaltyRule &r : m_rules) {
        if (r.Kind != kind)
            continue;
        // The text is set even when the excess stays below the threshold and the fine is 0.
        if (first && text)
            *text = r.Text;
        first = false;
        if (r.Mode == 's') {
            if (m >= r.Threshold)
                fine += r.Amount;
        } else if (m > r.Threshold && r.Step > r.Threshold) {
            // every started step beyond the threshold; a step not above the threshold has no
            // length to count in, so such a rule adds nothing rather than dividing by zero
            const std::int64_t width = std::int64_t(r.Step) - r.Threshold;
            // Rounds up: with threshold 60, step 90 and 95 minutes, width is 30 and (35 + 29) / 30
            // gives 2 steps.
            const std::int64_t steps = (m - r.Threshold + width - 1) / width;
            fine += std::int64_t(r.Amount) * steps;
        }
        fine = std::clamp<std::int64_t>(fine, std::numeric_limits<std::int32_t>::min(),
                                        std::numeric_limits<std::int32_t>::max());
    }
    return saturatedFine(fine);
}

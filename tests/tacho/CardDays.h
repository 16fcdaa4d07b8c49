#pragma once
// Driver-card days for the rules tests, written as each day's changes.
#include "RulesPlan.h"
#include "tacho/DDD_CzasPracy.h"
#include "tacho/ddd_types.h"

#include <memory>
#include <vector>

namespace cardtest {

struct Change
{
    int minute;
    int type;
    bool cardOut = false; // card withdrawn, no driving
};

struct CardDay
{
    int month, day;
    std::vector<Change> changes;
};

// Card days as the reader leaves them: each change runs to the next one, the last to 24:00.
class Days
{
public:
    explicit Days(const std::vector<CardDay> &days)
    {
        for (const CardDay &d : days) {
            auto record = std::make_unique<TCardActivityDailyRecord>();
            record->RecordDate = rulestest::at(d.month, d.day, 0);
            for (const Change &c : d.changes) {
                auto &change = static_cast<TActivityInfo &>(*record->Activities.Add());
                change.ActivityType = c.type;
                change.StartMinute = c.minute;
                change.CardNotInserted = c.cardOut ? 1 : 0;
            }
            record->ComputeDurations();
            m_list.push_back(record.get());
            m_owned.push_back(std::move(record));
        }
    }
    const DDD_CzasPracy::ListaDni &list() const { return m_list; }

private:
    std::vector<std::unique_ptr<TCardActivityDailyRecord>> m_owned;
    DDD_CzasPracy::ListaDni m_list;
};

} // namespace cardtest

/*
 * Turns a server answer about thermometers into entries, limits and a count of rows to show, keeps
 * door and temperature alarms on the stages of an order, and turns those alarms into rules in a
 * stay-zone table. ZmienAlarmDrzwi and ZapiszAlarmyTemperatur write the records on one stage;
 * WyslijAlarmy later reads them from the whole order, so the stages have to be filled before it
 * runs. The stages are the only state in between, as the functions here keep none of their own.
 */
#include "planning/NW_EdycjaZleceniaAlarmy.h"

#include "tables/BXML_Strefy.h"

namespace velmo::zlecenia {

QStringList ParsujTermometry(const QString &tekst)
{
    QStringList out;
    for (int k = 1;; ++k) {
        const QString otwarcie = QStringLiteral("<T%1>").arg(k);
        const QString zamkniecie = QStringLiteral("</T%1>").arg(k);
        // The closing bracket belongs to the tag, so the search for "<T1>" does not stop at
        // "<T10>".
        const qsizetype a = tekst.indexOf(otwarcie);
        const qsizetype b = tekst.indexOf(zamkniecie);
        if (a < 0 || b < 0)
            break;
        const qsizetype poczatek = a + otwarcie.size();
        // a closing tag before its opening one holds no entry: the list ends there
        if (b < poczatek)
            break;
        out.append(tekst.mid(poczatek, b - poczatek));
        if (b + zamkniecie.size() >= tekst.size())
            break;
    }
    return out;
}

std::vector<TTempInfo> InfoTermometrow(const QStringList &termometry)
{
    const auto liczba = [](const QString &t) {
        bool ok = false;
        const int v = t.toInt(&ok);
        return ok ? std::int32_t(v) : 0;
    };
    std::vector<TTempInfo> out;
    out.reserve(std::size_t(termometry.size()));
    for (const QString &t : termometry) {
        const QStringList czesci = t.split(u';');
        TTempInfo info;
        // "A;2;8" gives the name A with limits 2 and 8, while "A;2" leaves Max at 0.
        info.Name = czesci.value(0);
        info.Min = czesci.size() > 1 ? liczba(czesci[1]) : 0;
        info.Max = czesci.size() > 2 ? liczba(czesci[2]) : 0;
        out.push_back(info);
    }
    return out;
}

TTermometryPojazdu TermometryZOdpowiedzi(const QString &tekst)
{
    TTermometryPojazdu t;
    t.Termometry = ParsujTermometry(tekst);
    t.Info = InfoTermometrow(t.Termometry);
    // Only the count is capped: with eight entries Liczba is 6, but Termometry and Info still hold
    // eight.
    t.Liczba = std::min<int>(int(t.Termometry.size()), kMaksTermometrow);
    return t;
}

std::uint32_t MaskaDrzwi(const std::function<int(const QString &nazwa)> &numerWejscia)
{
    // Input 3 gives 8. A number outside 0..31 gives no bit, because shifting a 32-bit value that
    // far is undefined.
    const auto bit = [](int numer) -> std::uint32_t {
        return numer >= 0 && numer < 32 ? std::uint32_t(1) << numer : 0;
    };
    const int a = numerWejscia(QStringLiteral("Drzwi otwarte"));
    if (a != kBrakWejscia)
        return bit(a);
    const int l = numerWejscia(QStringLiteral("Lewe drzwi otwarte"));
    const int p = numerWejscia(QStringLiteral("Prawe drzwi otwarte"));
    // Left input 2 and right input 5 give 4 | 32 = 36; a side the vehicle lacks adds nothing.
    return (l != kBrakWejscia ? bit(l) : 0) | (p != kBrakWejscia ? bit(p) : 0);
}

void ZmienAlarmDrzwi(TNW_CommisionStage &etap, bool zaznaczony, std::uint32_t maska)
{
    if (zaznaczony)
        etap.AddLineInAlarm(0, std::int32_t(maska), false, kAlarmOtwarciaDrzwi);
    else
        etap.ClearLineInAlarms();
}

void ZapiszAlarmyTemperatur(TNW_CommisionStage &etap, const QStringList &termometry, int liczba,
                            const TKontrolkiTemperatur &kontrolki)
{
    // Clearing first makes a repeated save replace the records instead of adding a second set.
    etap.ClearTempAlarms();
    // The smallest of the three keeps k - 1 inside both the name list and the six control rows; a
    // count of zero or less adds nothing.
    const int n = std::min({liczba, kMaksTermometrow, int(termometry.size())});
    for (int k = 1; k <= n; ++k) {
        const QString &nazwa = termometry[k - 1];
        if (kontrolki.Rozdzielaj) {
            const TWierszTemperatury &w = kontrolki.Wiersze[std::size_t(k - 1)];
            // A row that is switched off still gets a record, with its flag false, so the records
            // stay in thermometer order.
            etap.AddTempAlarm(k, w.Min, false, w.Wlaczony, nazwa, w.Max);
        } else {
            etap.AddTempAlarm(k, kontrolki.Min, false, true, nazwa, kontrolki.Max);
        }
    }
}

void UsunAlarmyEtapow(TNW_Commision &zlecenie)
{
    for (auto &s : zlecenie.Stages) {
        s->ClearLineInAlarms();
        s->ClearTempAlarms();
    }
}

TWynikAlarmow WyslijAlarmy(const TNW_Commision &zlecenie, std::int32_t sn,
                           TOBXML_StrefyPobytu &tabela,
                           const std::function<QString(std::int32_t id)> &nazwaObszaru)
{
    TWynikAlarmow wynik;
    // Keeps the first status other than 200 and goes on counting, so one failed rule does not stop
    // the ones after it.
    const auto dodano = [&wynik](int status) {
        ++wynik.Reguly;
        if (status != 200 && wynik.Status == 200)
            wynik.Status = status;
    };
    const auto nazwa = [&nazwaObszaru](std::int32_t id) {
        return nazwaObszaru ? nazwaObszaru(id) : QString();
    };
    const int n = zlecenie.StageCount();
    if (n == 0)
        return wynik;

    // the door rule: the areas of the stages with a door alarm, from the first arrival to the last
    std::vector<std::int32_t> obszary;
    const TNW_CommisionStage *pierwszy = nullptr;
    for (int i = 0; i < n; ++i) {
        const TNW_CommisionStage *s = zlecenie.Stage(i);
        if (s->LineInAlarms.empty() || s->ClientId <= 0)
            continue;
        if (!pierwszy)
            pierwszy = s;
        obszary.push_back(s->ClientId);
    }
    if (pierwszy) {
        // Name and input mask come from the first stage that qualifies, but the period runs from
        // the arrival at the order's first stage to that at its last, whether or not those two
        // have a door alarm.
        const TLineInAlarm &alarm = pierwszy->LineInAlarms.front();
        dodano(tabela.DodajRegulaWejsc(sn, obszary, alarm.Name, true, alarm.Lines,
                                       zlecenie.Stage(0)->Arrival, zlecenie.Stage(n - 1)->Arrival,
                                       1, nazwa(obszary.front())));
    }

    // a temperature rule for each stage but the last: on the way to the next stage
    for (int i = 0; i + 1 < n; ++i) {
        const TNW_CommisionStage *s = zlecenie.Stage(i);
        const TNW_CommisionStage *nastepny = zlecenie.Stage(i + 1);
        if (s->ClientId <= 0 || s->TempAlarms.empty())
            continue;
        std::vector<std::int32_t> maksima, minima;
        for (const TTempAlarm &t : s->TempAlarms) {
            // A disabled thermometer sends 0 for both limits instead of being left out, which
            // keeps both lists aligned with the thermometers.
            maksima.push_back(t.Enabled ? t.MaxTemp : 0);
            minima.push_back(t.Enabled ? t.MinTemp : 0);
        }
        dodano(tabela.DodajRegulaTemperatur(sn, {s->ClientId, nastepny->ClientId},
                                            kAlarmTemperatury, 1, maksima, minima, s->Arrival,
                                            nastepny->Arrival, nazwa(s->ClientId)));
    }
    return wynik;
}

} // namespace velmo::zlecenia

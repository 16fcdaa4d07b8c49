/*
 * Starts a server job over the chosen vehicles, follows its progress, and separately turns a
 * server scan into a grid of vehicles by days. Start checks the input, keeps the job id and sets
 * the button, progress and timer fields; Takt then polls with that id until the end code arrives.
 * Sprawdz needs no job: it fetches an answer for the period and Tabela parses it into rows, from
 * which the two static methods pick vehicle ids. Server calls, name lookups and messages go
 * through function members filled in the constructor, so they can be replaced one by one.
 */
#include "fleet/ZaufaneOkresyLogika.h"

#include "core/ObslXML.h"
#include "core/PolishOrder.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "server/WarstwaBaz.h"
#include "server/XMLDataBin.h"

#include <algorithm>
#include <cmath>
#include <map>

TZaufaneOkresyLogika::TZaufaneOkresyLogika()
{
    Serwer.ZlecTrustedRAW
            = [](const QList<std::int32_t> &ids, int tryb, TDateTime od, TDateTime do_) {
                  TOXMLDataBin bin;
                  return bin.ZlecTrustedRaw(ids, tryb, od, do_);
              };
    Serwer.PostepWyznaczania = [](const QByteArray &job) {
        TOXMLDataBin bin;
        return bin.PostepWyznaczania(job);
    };
    Serwer.SkanujTrustedRAW = [](TDateTime od, TDateTime do_) {
        TOXMLDataBin bin;
        return bin.SkanujTrustedRaw(od, do_);
    };
    // The global cache is tested at each call, not here, so this object may be constructed before
    // the cache exists. The fallback text is the one Tabela compares with to leave a vehicle out.
    NazwaPojazdu = [](std::int32_t id) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazdu(id)
                             : QString::fromLatin1(CacheDanychB::kBrakWBazie);
    };
    KategoriaPojazdu = [](std::int32_t id) {
        if (!OWarstwaBaz || !OCacheDanychB)
            return QString();
        const TRekWBPojazd *p = OWarstwaBaz->PojazdWgId(id);
        return p ? OCacheDanychB->NazwaKategorii(p->Kategorie[0]) : QString();
    };
    Komunikat = [](const QString &t, const QString &c) {
        Robocze::Komunikat(t, c);
    };
}

int TZaufaneOkresyLogika::Tryb(bool usun, bool przywroc, bool usunTymczasowo)
{
    return usun ? 3 : przywroc ? 2 : usunTymczasowo ? 1 : 0;
}

QString TZaufaneOkresyLogika::TekstWyboru() const
{
    return QStringLiteral("Wybrano: ") + QString::number(Wybrane.size());
}

bool TZaufaneOkresyLogika::datyDobre(TDateTime od, TDateTime do_)
{
    // The comparison is strict, so equal dates are refused; a single day needs a later time on the
    // same day, such as 100.0 to 100.5.
    if (do_ > od)
        return true;
    Komunikat(QStringLiteral("Daty!!!"), QStringLiteral("Uwaga"));
    return false;
}

bool TZaufaneOkresyLogika::Start(int tryb, TDateTime od, TDateTime do_)
{
    if (Wybrane.empty()) {
        Komunikat(QStringLiteral("Pojazdy!!!"), QStringLiteral("Uwaga"));
        return false;
    }
    if (!datyDobre(od, do_))
        return false;
    QList<std::int32_t> ids(Wybrane.begin(), Wybrane.end());
    IdZadania = Serwer.ZlecTrustedRAW(ids, tryb, od, do_);
    // A failed order changes only the caption: the button's enabled state and the timer stay as
    // they were.
    if (IdZadania.isEmpty()) {
        Przycisk = QStringLiteral("Błąd");
        return false;
    }
    PostepMax = int(Wybrane.size());
    Postep = 0;
    Przycisk = QStringLiteral("...");
    PrzyciskAktywny = false;
    TimerDziala = true;
    return true;
}

void TZaufaneOkresyLogika::Takt()
{
    const int p = Serwer.PostepWyznaczania(IdZadania);
    // The end code must be tested before the clamp, which would turn 9999 into an ordinary full
    // bar and keep the polling going. Any other value only moves the bar: with 3 vehicles an
    // answer of 7 shows 3.
    if (p != kKoniecZadania) {
        Postep = std::clamp(p, 0, PostepMax);
        return;
    }
    TimerDziala = false;
    Przycisk = QStringLiteral("Wykonano");
    PrzyciskAktywny = true;
    Postep = PostepMax;
}

std::optional<std::vector<TRekTRMTC>> TZaufaneOkresyLogika::Sprawdz(TDateTime od, TDateTime do_)
{
    if (!datyDobre(od, do_))
        return std::nullopt;
    return Tabela(Serwer.SkanujTrustedRAW(od, do_), od, do_);
}

std::vector<TRekTRMTC> TZaufaneOkresyLogika::Tabela(const QByteArray &odpowiedz, TDateTime od,
                                                    TDateTime do_) const
{
    // Times of day are dropped and both end days count: 100.0 to 102.5 gives the days 100, 101 and
    // 102, so three columns.
    const int pierwszy = int(std::floor(od)), ostatni = int(std::floor(do_));
    std::vector<TRekTRMTC> w(1);
    w[0].Nazwa = QStringLiteral("Pojazd");
    w[0].Kategoria = QStringLiteral("Kategoria1");
    for (int d = pierwszy; d <= ostatni; ++d)
        w[0].Dni.append(QString::fromLatin1(Robocze::DataCzasTekst(d).mid(5, 5)));
    const qsizetype dni = w[0].Dni.size();
    // Rows are held by index because push_back may move the vector's elements and would invalidate
    // pointers to them.
    std::map<std::int32_t, std::size_t> wiersze; // id -> row, npos for vehicles left out
    for (const QByteArray &linia : velmo::splitLines(odpowiedz)) {
        QByteArray v;
        if (!ObslXML::WartoscZnacznika(linia, "TR", v))
            continue;
        const QList<QByteArray> c = v.split(';');
        if (c.size() < 3)
            continue;
        bool ok = false;
        const std::int32_t id = c[0].trimmed().toInt(&ok);
        const TDateTime dzien = Robocze::TekstRRMMDDNaDate(c[1].trimmed());
        if (!ok || id == 0 || dzien <= 0)
            continue;
        // Whatever does not begin with "A", an empty field included, counts as "U".
        const QString status = c[2].startsWith('A') ? QStringLiteral("A") : QStringLiteral("U");
        auto it = wiersze.find(id);
        if (it == wiersze.end()) {
            const QString nazwa = NazwaPojazdu(id);
            if (nazwa == QLatin1String(CacheDanychB::kBrakWBazie)) {
                // The refusal is remembered too, so further lines of this vehicle skip the name
                // lookup.
                wiersze.emplace(id, std::size_t(-1));
                continue;
            }
            TRekTRMTC r;
            r.Id = id;
            r.Nazwa = nazwa;
            r.Kategoria = KategoriaPojazdu(id);
            // Each data row gets as many cells as the header has days, which keeps the indexed
            // write below in range.
            for (qsizetype i = 0; i < dni; ++i)
                r.Dni.append(QStringLiteral(" "));
            w.push_back(std::move(r));
            it = wiersze.emplace(id, w.size() - 1).first;
        }
        if (it->second == std::size_t(-1))
            continue;
        // Column 0 is the first day: with a first day of 100, day 102 goes to column 2. Days
        // outside the period are dropped, though the vehicle's row stays; a later line for the
        // same day overwrites the earlier one.
        const qsizetype poz = qsizetype(std::floor(dzien)) - pierwszy;
        if (poz >= 0 && poz < dni)
            w[it->second].Dni[poz] = status;
    }
    // Sorting starts after the header row and must wait until all lines are read, since it makes
    // the row indexes in the map stale.
    std::stable_sort(w.begin() + 1, w.end(), [](const TRekTRMTC &a, const TRekTRMTC &b) {
        const int k = velmo::comparePolish(a.Kategoria, b.Kategoria);
        return k != 0 ? k < 0 : velmo::comparePolish(a.Nazwa, b.Nazwa) < 0;
    });
    return w;
}

std::vector<std::int32_t>
TZaufaneOkresyLogika::WszystkieZTabeli(const std::vector<TRekTRMTC> &wiersze)
{
    std::vector<std::int32_t> ids;
    for (std::size_t i = 1; i < wiersze.size(); ++i)
        ids.push_back(wiersze[i].Id);
    return ids;
}

std::vector<std::int32_t>
TZaufaneOkresyLogika::ZaznaczoneZTabeli(const std::vector<TRekTRMTC> &wiersze, int gora, int dol)
{
    std::vector<std::int32_t> ids;
    // The range is cut to the data rows: with 5 rows in all, 0..9 gives rows 1 to 4, and a
    // reversed range gives nothing.
    for (int i = std::max(gora, 1); i <= dol && i < int(wiersze.size()); ++i)
        ids.push_back(wiersze[std::size_t(i)].Id);
    return ids;
}

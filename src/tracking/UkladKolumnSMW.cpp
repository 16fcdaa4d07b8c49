/*
 * Turns the grid's column order and widths, and the panel layout, into short text files beside the
 * program and back. Reading is forgiving: a missing file leaves the defaults or the caller's
 * values, and bad lines are skipped or replaced. Order arrays hold kinds by position and end at
 * the first -1, while width arrays are indexed by kind, so moving a column does not disturb its
 * width. Failed writes are logged, beep and come back as false.
 */
#include "tracking/UkladKolumnSMW.h"

#include "core/Logi.h"
#include "core/TextLines.h"
#include "platform/ProgramFolder.h"
#include "platform/UiServices.h"
#include "reporting/output/PamiecZmiennych.h"
#include "reporting/output/RecordFiles.h"

#include <QFile>

#include <algorithm>

namespace ukladsmw {

namespace {

const QString kPlikKolejnosci = QStringLiteral("smwewkolejk.cfg");
const QString kPlikSzerokosci = QStringLiteral("smwewkolejs.cfg");

// False covers both a missing file, which stays silent, and one that cannot be opened, which is
// logged; linie is untouched in both cases.
bool czytajLinie(const QString &nazwa, QList<QByteArray> &linie)
{
    QFile f(velmo::programPath(nazwa));
    if (!f.exists())
        return false;
    if (!f.open(QIODevice::ReadOnly)) {
        TraceBledow(QStringLiteral("%1: %2").arg(nazwa, f.errorString()));
        return false;
    }
    linie = velmo::splitLines(f.readAll());
    return true;
}

bool zapiszLinie(const QString &nazwa, const std::int32_t *v, int n)
{
    QList<QByteArray> l;
    for (int i = 0; i < n; ++i)
        l << QByteArray::number(v[i]);
    QString blad;
    if (velmo::writeRecordFile(velmo::programPath(nazwa), velmo::joinLinesCrLf(l), &blad))
        return true;
    TraceBledow(QStringLiteral("%1: %2").arg(nazwa, blad));
    velmo::ui().beep();
    return false;
}

} // namespace

// Seventeen kinds come first; with edycja9 kind 16 takes position 17 and kind 18 position 18,
// otherwise kind 18 sits at position 17 and two -1 slots follow.
Kolejnosc DomyslnaKolejnosc(bool edycja9)
{
    Kolejnosc k;
    k.fill(-1);
    int i = 0;
    for (std::int32_t r : {0, 1, 2, 3, 17, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15})
        k[std::size_t(i++)] = r;
    if (edycja9)
        k[std::size_t(i++)] = 16;
    k[std::size_t(i)] = 18;
    return k;
}

Szerokosci DomyslneSzerokosci()
{
    // wide enough for what the cells show: a vehicle's name of make and registration, a street
    // address with its town, the four driver-time pictures with their times; the panel's default
    // 560 pixels hold the first four
    return {150, 220, 50, 230, 150, 200, 50, 50, 50, 50, 50, 150, 150, 80, 50, 50, 50, 230, 50, 0};
}

Kolejnosc KolejnoscZLinii(const QList<QByteArray> &linie, bool edycja9)
{
    Kolejnosc k = DomyslnaKolejnosc(edycja9);
    int i = 0;
    for (const QByteArray &t : linie) {
        if (i > 18)
            break;
        bool ok = false;
        const std::int32_t r = t.trimmed().toInt(&ok);
        if (!ok || r < 0 || r > 18)
            continue;
        // Only the i accepted entries are searched, since the slots after them still hold default
        // kinds and would make valid lines look like repeats.
        if (std::find(k.begin(), k.begin() + i, r) != k.begin() + i)
            continue;
        k[std::size_t(i++)] = r;
    }
    for (int j = i; j < 20; ++j)
        k[std::size_t(j)] = -1;
    const auto pierwszaWolna = std::find(k.begin(), k.end(), -1);
    auto wolna = pierwszaWolna == k.end() ? k.end() - 1 : pierwszaWolna;
    for (std::int32_t r = 0; r < kRodzaje && wolna != k.end(); ++r)
        if (std::find(k.begin(), k.end(), r) == k.end())
            *wolna++ = r;
    return k;
}

Kolejnosc UstawKolejnoscKolumn(bool edycja9)
{
    QList<QByteArray> linie;
    if (!czytajLinie(kPlikKolejnosci, linie))
        return DomyslnaKolejnosc(edycja9);
    return KolejnoscZLinii(linie, edycja9);
}

// A kind's place in kRodzajPozycji is the index of its option: kind 17 is shown when cbKolumny1[1]
// is set.
Kolejnosc WidoczneKolumny(const Kolejnosc &k, const std::array<bool, 16> &cbKolumny1)
{
    const auto widoczny = [&cbKolumny1](std::int32_t r) {
        if (r >= 0 && r <= 2)
            return true;
        for (std::size_t i = 0; i < kRodzajPozycji.size(); ++i)
            if (kRodzajPozycji[i] == r)
                return cbKolumny1[i];
        return false;
    };
    Kolejnosc w;
    w.fill(-1);
    std::size_t n = 0;
    for (std::int32_t r : k) {
        if (r == -1)
            break;
        if (widoczny(r))
            w[n++] = r;
    }
    return w;
}

int LiczbaKolumn(const Kolejnosc &k)
{
    return int(std::find(k.begin(), k.end(), -1) - k.begin());
}

std::int32_t IdKolumny(const Kolejnosc &k, int pozycja)
{
    if (pozycja < 0 || pozycja > 18 || k[std::size_t(pozycja)] == -1)
        return 0;
    return k[std::size_t(pozycja)];
}

void WczytajSzerokosci(Szerokosci &s)
{
    QList<QByteArray> linie;
    if (!czytajLinie(kPlikSzerokosci, linie))
        return;
    // Line n is the width of kind n; 20 becomes 50, 700 becomes 500, and kinds past the end of a
    // short file keep their width.
    for (int i = 0; i < std::min<int>(kRodzaje, int(linie.size())); ++i) {
        bool ok = false;
        std::int32_t v = linie[i].trimmed().toInt(&ok);
        if (!ok)
            v = 50;
        s[std::size_t(i)] = std::clamp(v, 50, 500);
    }
}

bool ZapiszKolumny(const Kolejnosc &k, const Szerokosci &s)
{
    // Both files are written before the results are combined, so a failure of the first does not
    // hold back the second. Unused positions go out as -1, which KolejnoscZLinii drops as out of
    // range.
    const bool a = zapiszLinie(kPlikKolejnosci, k.data(), kRodzaje);
    const bool b = zapiszLinie(kPlikSzerokosci, s.data(), kRodzaje);
    return a && b;
}

void WczytajUklad(TUkladPaneli &u)
{
    TOPamiecZmiennych p;
    QString blad;
    if (!p.Wczytaj(QStringLiteral("SzerKolSMW.cfg"), &blad))
        TraceBledow(QStringLiteral("SzerKolSMW.cfg: %1").arg(blad));
    u.SzerokoscPanelu = p.PobierzLiczbe(QStringLiteral("SzerWierszy"), u.SzerokoscPanelu);
    // The list width is taken before smwpanels.cfg can replace the panel width: SzerWierszy 300
    // and a first line of 2 give a collapsed panel of 2 with 300 remembered.
    u.SzerokoscListy = u.SzerokoscPanelu;
    for (int i = 0; i < 3; ++i)
        u.Kolumny[std::size_t(i)] = p.PobierzLiczbe(QStringLiteral("kolumna%1").arg(i),
                                                     u.Kolumny[std::size_t(i)]);
    QList<QByteArray> linie;
    if (!czytajLinie(QStringLiteral("smwpanels.cfg"), linie))
        return;
    bool ok = false;
    const std::int32_t w = linie.value(0).trimmed().toInt(&ok);
    u.SzerokoscPanelu = ok ? w : 2;
    u.UkladPaneli = linie.value(1) == "1";
}

bool ZapiszUklad(const TUkladPaneli &u)
{
    TOPamiecZmiennych p;
    p.Wczytaj(QStringLiteral("SzerKolSMW.cfg"));
    p.UstawLiczbe(QStringLiteral("SzerWierszy"), u.SzerokoscPanelu > 9 ? u.SzerokoscPanelu
                                                                         : u.SzerokoscListy);
    for (int i = 0; i < 3; ++i)
        p.UstawLiczbe(QStringLiteral("kolumna%1").arg(i), u.Kolumny[std::size_t(i)]);
    QString blad;
    bool ok = p.Zapisz(&blad);
    if (!ok) {
        TraceBledow(QStringLiteral("SzerKolSMW.cfg: %1").arg(blad));
        velmo::ui().beep();
    }
    const QList<QByteArray> l{QByteArray::number(u.SzerokoscPanelu), u.UkladPaneli ? "1" : "0"};
    if (!velmo::writeRecordFile(velmo::programPath(QStringLiteral("smwpanels.cfg")),
                                velmo::joinLinesCrLf(l), &blad)) {
        TraceBledow(QStringLiteral("smwpanels.cfg: %1").arg(blad));
        velmo::ui().beep();
        ok = false;
    }
    return ok;
}

} // namespace ukladsmw

/*
 * Keeps named weekly periods in a semicolon-separated file, paints them onto a grid of 168 hours
 * and finds which stretches of an event list lie in them. The definitions in Okresy hold runs as
 * bound pairs; OdswiezGodziny derives from them both the grid and the sorted Zakresy that the
 * event search reads. Mouse painting changes the grid alone, and ZbierzGranice turns the grid back
 * into pairs when saving. Whatever rebuilds the grid before a save therefore drops the unsaved
 * painting.
 */
#include "reporting/vehicleoperation/DefOkresZaawLogika.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczePliki.h"
#include "core/TextLines.h"
#include "core/ZdarzenieStare.h"
#include "platform/UiServices.h"

#include <QFile>

#include <algorithm>

using velmo::TColor;

TDefOkresZaawLogika *ODefOkresZaawLogika = nullptr;

namespace {

constexpr TColor kDomyslnyKolor = 16711680;    // a colour that is not a number
constexpr TColor kDomyslnyKolorTekstu = 65535; // a text colour that is not a number

QString plikOkresow()
{
    return Robocze::KatalogProgramu() + QLatin1String(TDefOkresZaawLogika::kPlik);
}

// A name as the file can hold it: its fields end at ";", so a ";" typed into a name would cut
// the line into other fields (the colours and runs read from the name's rest).
QString nazwaOkresu(const QString &nazwa)
{
    // The cut comes first and the replacement swaps one character for one, so the result stays
    // within the limit.
    QString n = nazwa.left(TRekOkresZaaw::kDlugoscNazwy);
    n.replace(u';', u',');
    return n;
}

// Leaves the result alone when the field is not a number. An empty field counts as not a number,
// which is how the list of bounds ends.
bool liczba(const QByteArray &pole, std::int32_t &wynik)
{
    bool ok = false;
    const int v = pole.toInt(&ok);
    if (ok)
        wynik = v;
    return ok;
}

} // namespace

// Resets the names, colours and marks of the hours only; callers that need Okresy or Zakresy
// emptied do it themselves.
void TDefOkresZaawLogika::wyczyscGodziny()
{
    Godziny.fill(TRekGodzinaOkresu{});
}

void TDefOkresZaawLogika::odswiez()
{
    if (Odswiez)
        Odswiez();
}

// "Noc;5;7" gives "Noc" and leaves "5;7". Without a ";" the whole rest is the field and nothing
// remains, so further calls return empty fields.
QByteArray TDefOkresZaawLogika::NastepnePole(QByteArray &reszta)
{
    const qsizetype p = reszta.indexOf(';');
    if (p < 0) {
        QByteArray pole = reszta;
        reszta.clear();
        return pole;
    }
    QByteArray pole = reszta.left(p);
    reszta.remove(0, p + 1);
    return pole;
}

// "Noc;255;0;0;5;;" becomes the name Noc, the colours 255 and 0 and the run 0 to 5; the empty
// field after 5 stops the loop. A colour that does not parse takes its default and reading goes on
// with the next field.
bool TDefOkresZaawLogika::OkresZLinii(const QByteArray &linia, TRekOkresZaaw &okres)
{
    if (linia.isEmpty())
        return false;
    QByteArray reszta = linia;
    okres = TRekOkresZaaw{};
    // The cut counts bytes before the conversion, which equals characters because CP1250 uses one
    // byte for each.
    okres.Nazwa = velmo::fromCp1250(NastepnePole(reszta).left(TRekOkresZaaw::kDlugoscNazwy));
    if (!liczba(NastepnePole(reszta), okres.Kolor))
        okres.Kolor = kDomyslnyKolor;
    if (!liczba(NastepnePole(reszta), okres.KolorTekstu))
        okres.KolorTekstu = kDomyslnyKolorTekstu;
    while (int(okres.Granice.size()) < TRekOkresZaaw::kMaxGranic) {
        std::int32_t g = 0;
        if (!liczba(NastepnePole(reszta), g))
            break;
        okres.Granice.push_back(g);
    }
    return true;
}

// The lists are emptied before the file is opened, so after a failure there are no definitions and
// the grid is blank. Wyswietlane and Przebiegi are not touched.
bool TDefOkresZaawLogika::Wczytaj()
{
    wyczyscGodziny();
    Okresy.clear();
    Zakresy.clear();
    QFile f(plikOkresow());
    bool ok = f.open(QIODevice::ReadOnly);
    if (ok) {
        const QByteArray dane = f.readAll();
        // A read error discards the whole content, so a half-read file gives no definitions.
        ok = f.error() == QFileDevice::NoError;
        if (ok)
            for (const QByteArray &linia : velmo::splitLines(dane)) {
                TRekOkresZaaw okres;
                if (OkresZLinii(linia, okres))
                    Okresy.push_back(std::move(okres));
            }
    }
    if (!ok) {
        // no file yet is the usual state of a workstation that never defined a period
        velmo::ui().beep();
        odswiez();
        return false;
    }
    // This also calls the repaint callback, which is why only the failure path calls it directly.
    OdswiezGodziny();
    return true;
}

QByteArray TDefOkresZaawLogika::GraniceTekst(const TRekOkresZaaw &okres)
{
    QByteArray t;
    for (std::int32_t g : okres.Granice)
        t += QByteArray::number(g) + ';';
    return t;
}

// The run 0 to 5 gives "0;5;" and the closing ";" adds an empty field, on which OkresZLinii stops
// collecting bounds.
QByteArray TDefOkresZaawLogika::LiniaOkresu(const TRekOkresZaaw &okres)
{
    return velmo::toCp1250(okres.Nazwa.left(TRekOkresZaaw::kDlugoscNazwy)) + ';'
           + QByteArray::number(okres.Kolor) + ';' + QByteArray::number(okres.KolorTekstu) + ';'
           + GraniceTekst(okres) + ';';
}

// Bounds beyond the limit are dropped. The limit is even and ZbierzGranice adds a first and a last
// bound for each run, so a run too many loses both and no pair is split.
void TDefOkresZaawLogika::DodajGranice(TRekOkresZaaw &okres, std::int32_t granica)
{
    if (int(okres.Granice.size()) < TRekOkresZaaw::kMaxGranic)
        okres.Granice.push_back(granica);
}

// Walks the week once and writes a pair for each unbroken stretch of one name. Noc in slots 0 to 5
// with slot 6 empty adds 0 when it opens and 5 when slot 6 closes it. A period lasting over Sunday
// midnight becomes two runs, as slot 167 does not join slot 0.
void TDefOkresZaawLogika::ZbierzGranice()
{
    for (TRekOkresZaaw &o : Okresy)
        o.Granice.clear();
    int otwarty = -1; // the definition whose run is open
    for (int slot = 0; slot < kGodzin; ++slot) {
        const QString &nazwa = Godziny[std::size_t(slot)].Nazwa;
        if (nazwa.isEmpty()) {
            if (otwarty >= 0)
                DodajGranice(Okresy[std::size_t(otwarty)], slot - 1);
            otwarty = -1;
            continue;
        }
        if (otwarty >= 0 && Okresy[std::size_t(otwarty)].Nazwa.toUpper() == nazwa.toUpper())
            continue;
        if (otwarty >= 0)
            DodajGranice(Okresy[std::size_t(otwarty)], slot - 1);
        // A painted name without a definition gives -1, and its hours then add no bounds.
        otwarty = ZnajdzOkres(nazwa);
        if (otwarty >= 0)
            DodajGranice(Okresy[std::size_t(otwarty)], slot);
    }
    // No later slot closes a run that reaches Sunday 23 h, so its last bound is added here.
    if (otwarty >= 0)
        DodajGranice(Okresy[std::size_t(otwarty)], kGodzin - 1);
}

bool TDefOkresZaawLogika::Zapisz()
{
    // Must come before the lines are built, because painted hours exist only in the grid until
    // now.
    ZbierzGranice();
    QByteArray dane;
    for (const TRekOkresZaaw &o : Okresy)
        dane += LiniaOkresu(o) + "\r\n";
    QString blad;
    if (!Robocze::ZapiszPlikCaly(plikOkresow(), dane, &blad)) {
        TraceBledow(QStringLiteral("zokresy.cfg: ") + blad);
        Robocze::Komunikat(QStringLiteral("Nie można zapisać pliku zokresy.cfg: ") + blad,
                           QStringLiteral("Uwaga"));
        return false;
    }
    return true;
}

// Inserts before the first run that starts later, so the list stays sorted and runs with an equal
// start keep the order of their definitions.
void TDefOkresZaawLogika::DodajZakres(const TRekZakresOkresu &zakres)
{
    const auto za = std::find_if(Zakresy.begin(), Zakresy.end(),
                                 [&](const TRekZakresOkresu &z) { return z.Od > zakres.Od; });
    Zakresy.insert(za, zakres);
}

void TDefOkresZaawLogika::NaniesOkres(const TRekOkresZaaw &okres)
{
    const auto &g = okres.Granice;
    // Testing i + 1 skips a last bound without a partner and also copes with an empty list.
    for (std::size_t i = 0; i + 1 < g.size(); i += 2) {
        const int od = g[i], do_ = g[i + 1];
        // A bound of -1 ends the list, so pairs after it are ignored.
        if (od == -1 || do_ == -1)
            break;
        // a hand-edited pair outside the week or reversed paints nothing
        if (od < 0 || do_ >= kGodzin || od > do_)
            continue;
        for (int s = od; s <= do_; ++s) {
            Godziny[std::size_t(s)].Nazwa = okres.Nazwa;
            Godziny[std::size_t(s)].Kolor = okres.Kolor;
        }
        DodajZakres({okres.Nazwa, okres.Kolor, okres.KolorTekstu, od, do_});
    }
}

void TDefOkresZaawLogika::OdswiezGodziny()
{
    wyczyscGodziny();
    Zakresy.clear();
    for (const TRekOkresZaaw &o : Okresy)
        NaniesOkres(o);
    odswiez();
}

// Both ends belong to the run. Where runs overlap, the one that starts earliest wins, since
// Zakresy is sorted by start.
int TDefOkresZaawLogika::ZakresGodziny(int slot) const
{
    for (std::size_t i = 0; i < Zakresy.size(); ++i)
        if (Zakresy[i].Od <= slot && slot <= Zakresy[i].Do)
            return int(i);
    return -1;
}

int TDefOkresZaawLogika::ZnajdzOkres(const QString &nazwa) const
{
    const QString n = nazwa.toUpper();
    for (std::size_t i = 0; i < Okresy.size(); ++i)
        if (Okresy[i].Nazwa.toUpper() == n)
            return int(i);
    return -1;
}

// Event od is taken as inside the run without a test, so the caller must have checked it. With a
// run of 0 to 5 and events in slots 3, 4 and 6, starting at 0, the answer is 1. Only the slot of
// the week counts, not the gap between events.
int TDefOkresZaawLogika::KoniecPrzebiegu(const TRekZakresOkresu &zakres, int od, int liczba,
                                         const std::function<TDateTime(int)> &czas)
{
    int e = od;
    while (e + 1 < liczba) {
        const int s = Robocze::GodzinaTygodnia(czas(e + 1));
        if (s < zakres.Od || s > zakres.Do)
            break;
        ++e;
    }
    return e;
}

void TDefOkresZaawLogika::WyznaczOkresy(int liczba, const std::function<TDateTime(int)> &czas)
{
    Przebiegi.clear();
    int i = 0;
    while (i < liczba) {
        const int z = ZakresGodziny(Robocze::GodzinaTygodnia(czas(i)));
        if (z < 0)
            break;
        const TRekZakresOkresu &zakres = Zakresy[std::size_t(z)];
        const int e = KoniecPrzebiegu(zakres, i, liczba, czas);
        Przebiegi.push_back({nullptr, i, zakres.Nazwa, zakres.Kolor, zakres.KolorTekstu});
        // The end is at least i, so the loop moves on by one event or more.
        i = e + 1;
    }
}

// The stored pointers lead into the caller's vector and hold only while it lives and is not
// resized.
void TDefOkresZaawLogika::WyznaczOkresy(const std::vector<TRekZdarzenieStare> &zdarzenia)
{
    WyznaczOkresy(int(zdarzenia.size()), [&](int i) { return zdarzenia[std::size_t(i)].Czas(); });
    for (TRekPrzebiegOkresu &p : Przebiegi)
        p.Zdarzenie = &zdarzenia[std::size_t(p.Indeks)];
}

bool TDefOkresZaawLogika::OkresWyswietlany(const QString &nazwa) const
{
    return Wyswietlane.isEmpty() || Wyswietlane.contains(nazwa.toUpper());
}

QStringList TDefOkresZaawLogika::NazwyOkresow() const
{
    QStringList n;
    for (const TRekOkresZaaw &o : Okresy)
        n.append(o.Nazwa);
    return n;
}

// Ticking every period is stored as an empty list, which OkresWyswietlany reads as all displayed;
// an approved answer without ticks ends the same way. Names are stored upper-cased because the
// lookup compares that form.
void TDefOkresZaawLogika::PrzyjmijWyswietlane(bool zatwierdzono, const QStringList &zaznaczone)
{
    Wyswietlane.clear();
    if (!zatwierdzono)
        return;
    for (const QString &n : zaznaczone)
        Wyswietlane.append(n.toUpper());
    if (zaznaczone.size() == qsizetype(Okresy.size()))
        Wyswietlane.clear();
}

// A row outside the list leaves no current period and starts no painting. Resetting the anchor
// lets the first move set a new one.
void TDefOkresZaawLogika::MyszWcisnieta(int wierszListy)
{
    m_biezacyOkres = wierszListy >= 0 && wierszListy < int(Okresy.size()) ? wierszListy : -1;
    if (m_biezacyOkres >= 0) {
        m_kotwicaKolumna = m_kotwicaWiersz = -1;
        m_malowanie = true;
    }
}

void TDefOkresZaawLogika::MyszRuch(int kolumna, int wiersz)
{
    if (!m_malowanie || m_biezacyOkres < 0)
        return;
    if (kolumna < 1 || kolumna >= kKolumny || wiersz < 1 || wiersz >= kWiersze)
        return;
    // The first move only sets the anchor, so a press and release without a second move paints
    // nothing. From the anchor (1, 1), a move to (2, 3) marks slots 0 to 2 and 24 to 26.
    if (m_kotwicaKolumna < 0) {
        m_kotwicaKolumna = kolumna;
        m_kotwicaWiersz = wiersz;
        return;
    }
    // The previous rectangle is cleared first, otherwise dragging back would leave its outer cells
    // marked.
    WyczyscZaznaczenie();
    ZaznaczProstokat(m_kotwicaKolumna, m_kotwicaWiersz, kolumna, wiersz,
                     Okresy[std::size_t(m_biezacyOkres)].Kolor);
    odswiez();
}

void TDefOkresZaawLogika::MyszPuszczona()
{
    m_malowanie = false;
    if (m_biezacyOkres >= 0 && m_biezacyOkres < int(Okresy.size()))
        ZastosujZaznaczenie();
    odswiez();
}

// The corners may come in any order; clamping keeps the header row and column out, so SlotKomorki
// stays within 0 to 167.
void TDefOkresZaawLogika::ZaznaczProstokat(int kolumna1, int wiersz1, int kolumna2, int wiersz2,
                                           TColor kolor)
{
    const int k1 = std::clamp(std::min(kolumna1, kolumna2), 1, kKolumny - 1);
    const int k2 = std::clamp(std::max(kolumna1, kolumna2), 1, kKolumny - 1);
    const int w1 = std::clamp(std::min(wiersz1, wiersz2), 1, kWiersze - 1);
    const int w2 = std::clamp(std::max(wiersz1, wiersz2), 1, kWiersze - 1);
    for (int k = k1; k <= k2; ++k)
        for (int w = w1; w <= w2; ++w) {
            TRekGodzinaOkresu &g = Godziny[std::size_t(SlotKomorki(k, w))];
            g.Zaznaczony = true;
            g.KolorZaznaczenia = kolor;
        }
}

void TDefOkresZaawLogika::WyczyscZaznaczenie()
{
    for (TRekGodzinaOkresu &g : Godziny)
        g.Zaznaczony = false;
}

// Needs a valid current period, which MyszPuszczona checks. The definition's bounds stay as they
// were until ZbierzGranice runs.
void TDefOkresZaawLogika::ZastosujZaznaczenie()
{
    const TRekOkresZaaw &o = Okresy[std::size_t(m_biezacyOkres)];
    for (TRekGodzinaOkresu &g : Godziny)
        if (g.Zaznaczony) {
            g.Zaznaczony = false;
            g.Nazwa = o.Nazwa;
            g.Kolor = o.Kolor;
        }
}

TColor TDefOkresZaawLogika::KolorKomorki(int kolumna, int wiersz) const
{
    if (kolumna == 0 && wiersz == 0)
        return velmo::kKolorBialy;
    if (wiersz == 0)
        return velmo::kolorRGB(217, 217, 235);
    if (kolumna == 0)
        return velmo::kolorRGB(236, 236, 206);
    // Body cells must lie in columns 1 to 7 and rows 1 to 24, as the slot is not checked against
    // the array.
    const TRekGodzinaOkresu &g = Godziny[std::size_t(SlotKomorki(kolumna, wiersz))];
    return g.Zaznaczony ? g.KolorZaznaczenia : g.Kolor;
}

QString TDefOkresZaawLogika::TekstKomorki(int kolumna, int wiersz) const
{
    if (wiersz == 0 && kolumna > 0)
        return velmo::fromCp1250(Robocze::NazwaDniaKrotka(kolumna));
    // Row 1 shows "00" and row 24 shows "23".
    if (kolumna == 0 && wiersz > 0)
        return QStringLiteral("%1").arg(wiersz - 1, 2, 10, QLatin1Char('0'));
    return {};
}

// A name already present gets new colours and keeps its runs, but the rebuilt grid loses unsaved
// painting. A new name has no runs, so the grid is left alone and the painting survives.
void TDefOkresZaawLogika::Dodaj(const QString &nazwa, TColor kolor, TColor kolorTekstu)
{
    if (nazwa.isEmpty())
        return;
    // The search uses the stored form, so "a;b" finds an existing "a,b".
    const QString n = nazwaOkresu(nazwa);
    const int i = ZnajdzOkres(n);
    if (i >= 0) {
        Okresy[std::size_t(i)].Kolor = kolor;
        Okresy[std::size_t(i)].KolorTekstu = kolorTekstu;
        OdswiezGodziny();
        return;
    }
    TRekOkresZaaw o;
    o.Nazwa = n;
    o.Kolor = kolor;
    o.KolorTekstu = kolorTekstu;
    Okresy.push_back(std::move(o));
    odswiez();
}

void TDefOkresZaawLogika::Edytuj(int indeks, const QString &nazwa, TColor kolor, TColor kolorTekstu)
{
    if (indeks < 0 || indeks >= int(Okresy.size()))
        return;
    TRekOkresZaaw &o = Okresy[std::size_t(indeks)];
    // an empty name is no period: the hours painted with it would be lost at the next saving
    if (!nazwa.isEmpty())
        o.Nazwa = nazwaOkresu(nazwa);
    o.Kolor = kolor;
    o.KolorTekstu = kolorTekstu;
    // Rebuilding gives the hours the new name; with the old one left in the grid, ZbierzGranice
    // would find no definition for them.
    OdswiezGodziny();
}

bool TDefOkresZaawLogika::Usun(int indeks)
{
    if (indeks < 0 || indeks >= int(Okresy.size()) || !Robocze::Potwierdz())
        return false;
    Okresy.erase(Okresy.begin() + indeks);
    OdswiezGodziny();
    return true;
}

// Empties the grid only. The definitions keep their bounds until a save gathers the blank grid, so
// a rebuild before that paints them back.
void TDefOkresZaawLogika::Czysc()
{
    wyczyscGodziny();
    odswiez();
}

bool TDefOkresZaawLogika::OK()
{
    Wyswietlane.clear();
    // a definition that could not be written stays painted, so that nothing is lost unseen
    if (!Zapisz())
        return false;
    // Reading the file back rebuilds Zakresy from the new bounds, which saving alone does not do.
    Wczytaj();
    return true;
}

void TDefOkresZaawLogika::Anuluj()
{
    Wczytaj();
}

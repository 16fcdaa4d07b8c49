/*
 * Lists the server's tachograph files of one kind, marks those already saved here and downloads
 * the chosen ones into a folder. Wypelnij takes each server name apart with RozbierzNazwe and
 * fills Lista, which the grid's data source reads by reference; Zapisz later fetches rows of that
 * same Lista and sets their saved flags. The saved names live in m_zapisane, a sorted list that
 * CzytajZapisane loads and that has to be loaded before Wypelnij for the flags to reflect it.
 * Server, vehicle, folder and progress access go through replaceable callbacks, and an unset one
 * is handled as a failure or an empty answer.
 */
#include "tacho/DDD_ManagerPlikow2.h"

#include "core/Cp1250.h"
#include "core/Logi.h"
#include "core/PoleLE.h"
#include "core/RoboczeDaty.h"
#include "core/RoboczeKomunikaty.h"
#include "core/RoboczeTeksty.h"
#include "core/TextLines.h"
#include "events/CacheDanychB.h"
#include "events/PasekPostepuNowy.h"
#include "platform/ProgramFolder.h"
#include "platform/ZapisPliku.h"
#include "server/DostepXML.h"
#include "server/SterowanieDDD.h"
#include "server/XMLDataBin.h"
#include "tables/OgolnaBazaXML.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSaveFile>

#include <algorithm>
#include <cstring>

namespace {

// Writes a length byte and then the characters, cut to the capacity. The buffer must already have
// its full size; bytes after a shorter text are not touched and keep the zeros Bajty put there.
// The capacity may not exceed 255, or the length would not fit its byte.
void dddZapiszTekst(QByteArray &out, std::size_t offset, std::size_t pojemnosc,
                    const QByteArray &bajty)
{
    const qsizetype n = std::min<qsizetype>(bajty.size(), qsizetype(pojemnosc));
    out[qsizetype(offset)] = char(std::uint8_t(n));
    std::memcpy(out.data() + offset + 1, bajty.constData(), std::size_t(n));
}

// The stored length is limited to the capacity, so a wrong length byte cannot pull in the bytes of
// the next field.
QByteArray dddCzytajTekst(const QByteArray &in, std::size_t offset, std::size_t pojemnosc)
{
    const std::size_t n = std::min<std::size_t>(std::uint8_t(in[qsizetype(offset)]), pojemnosc);
    return in.mid(qsizetype(offset + 1), qsizetype(n));
}

// A field's digits as a number; 0 when it holds anything else or nothing.
int dddLiczba(QByteArrayView text)
{
    if (text.isEmpty())
        return 0;
    int v = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return 0;
        v = v * 10 + (c - '0');
    }
    return v;
}

// sliced requires a range inside the text, so the length is cut to what is left and a start at or
// past the end gives an empty view. Characters 6 and 7 of "202403" are therefore empty, which
// dddLiczba reads as 0.
QByteArrayView dddZnaki(QByteArrayView text, qsizetype od, qsizetype ile)
{
    if (od >= text.size())
        return {};
    return text.sliced(od, std::min(ile, text.size() - od));
}

// Counts separators, so empty fields count too and an empty name has one field.
int dddLiczbaPol(QByteArrayView nazwa)
{
    return int(nazwa.count('_')) + 1;
}

} // namespace

// --- TRekPlikDDD ---

QByteArray TRekPlikDDD::Bajty() const
{
    QByteArray out(qsizetype(kRozmiar), '\0');
    // The pointer stays valid through the text writes below because the array is neither shared
    // nor resized after this.
    auto *p = reinterpret_cast<std::uint8_t *>(out.data());
    velmo::le::zapisz<std::int32_t>(p + kOffsetSN, SN);
    dddZapiszTekst(out, kOffsetPojazd, kDlugoscPojazd, velmo::toCp1250(Pojazd));
    velmo::le::zapisz<double>(p + kOffsetData, Data);
    dddZapiszTekst(out, kOffsetKarta, kDlugoscKarta, velmo::toCp1250(Karta));
    out[qsizetype(kOffsetPobrany)] = Pobrany ? 1 : 0;
    dddZapiszTekst(out, kOffsetPlik, kDlugoscPlik, Plik);
    return out;
}

TRekPlikDDD TRekPlikDDD::ZBajtow(QByteArrayView bytes)
{
    // Short input is copied into a full-size zeroed buffer, so the reads at fixed offsets below
    // stay inside it.
    QByteArray in(qsizetype(kRozmiar), '\0');
    std::memcpy(in.data(), bytes.data(),
                std::min<std::size_t>(std::size_t(bytes.size()), kRozmiar));
    const auto *p = reinterpret_cast<const std::uint8_t *>(in.constData());
    TRekPlikDDD r;
    r.SN = velmo::le::czytaj<std::int32_t>(p + kOffsetSN);
    r.Pojazd = velmo::fromCp1250(dddCzytajTekst(in, kOffsetPojazd, kDlugoscPojazd));
    r.Data = velmo::le::czytaj<double>(p + kOffsetData);
    r.Karta = velmo::fromCp1250(dddCzytajTekst(in, kOffsetKarta, kDlugoscKarta));
    // Only the value 1 means saved; any other byte reads as not saved.
    r.Pobrany = p[kOffsetPobrany] == 1;
    r.Plik = dddCzytajTekst(in, kOffsetPlik, kDlugoscPlik);
    return r;
}

// --- TDXGridList_Ekran ---

TRekPlikDDD *TDXGridList_Ekran::Dodaj(TRekPlikDDD rek)
{
    // Each row has its own allocation, so the returned pointer survives later additions that make
    // the vector grow. It is valid until Czysc.
    m_wiersze.push_back(std::make_unique<TRekPlikDDD>(std::move(rek)));
    return m_wiersze.back().get();
}

TRekPlikDDD *TDXGridList_Ekran::Wiersz(int i) const
{
    return i >= 0 && i < Ilosc() ? m_wiersze[std::size_t(i)].get() : nullptr;
}

// --- TDXGridDataSource_Ekran ---

namespace {

std::vector<velmo::grid::ColumnSpec> dddKolumnyEkranu()
{
    using velmo::grid::ColumnSpec;
    using K = TDXGridDataSource_Ekran;
    std::vector<ColumnSpec> c(5);
    c[0] = {K::ColDDD_Pojazd, QStringLiteral("Pojazd")};
    c[0].widthHint = 140;
    c[1] = {K::ColDDD_Data, QStringLiteral("Data")};
    c[1].widthHint = 80;
    c[2] = {K::ColDDD_Kierowca, QStringLiteral("Kierowca")};
    c[2].widthHint = 160;
    c[3] = {K::ColDDD_Pobrany, QStringLiteral("Zapisano")};
    c[3].widthHint = 64;
    c[3].alignment = Qt::AlignCenter;
    c[4] = {K::ColDDD_Plik, QStringLiteral("Plik")};
    c[4].widthHint = 260;
    return c;
}

} // namespace

// The list is held by reference and must outlive the model.
TDXGridDataSource_Ekran::TDXGridDataSource_Ekran(const TDXGridList_Ekran &lista, QObject *parent)
    : ReportTableModel(dddKolumnyEkranu(), parent)
    , m_lista(lista)
{}

QString TDXGridDataSource_Ekran::Wartosc(int wiersz, int kolumna) const
{
    const TRekPlikDDD *r = m_lista.Wiersz(wiersz);
    if (!r)
        return {};
    switch (kolumna) {
    case ColDDD_Pojazd:
        return r->Pojazd;
    case ColDDD_Data:
        // a name without a readable date would otherwise show the calendar's day 0
        return r->Data == 0 ? QString() : QString::fromLatin1(Robocze::DataTekst(r->Data));
    case ColDDD_Kierowca:
        return r->Karta;
    case ColDDD_Pobrany:
        return r->Pobrany ? QStringLiteral("Tak") : QStringLiteral("Nie");
    case ColDDD_Plik:
        return velmo::fromCp1250(r->Plik);
    default:
        return {};
    }
}

// The list has already been changed by the time this is called; the empty reset makes attached
// views read every row again.
void TDXGridDataSource_Ekran::Odswiez()
{
    beginResetModel();
    endResetModel();
}

int TDXGridDataSource_Ekran::rowCount(const QModelIndex &parent) const
{
    // The table is flat: a valid parent is a cell, and cells have no children.
    return parent.isValid() ? 0 : m_lista.Ilosc();
}

QVariant TDXGridDataSource_Ekran::rawValue(int row, int columnId) const
{
    // The date goes out as its number instead of its text. A row without a date gives 0 here,
    // while displayText gives an empty text.
    if (columnId == ColDDD_Data) {
        const TRekPlikDDD *r = m_lista.Wiersz(row);
        return r ? QVariant(r->Data) : QVariant();
    }
    return Wartosc(row, columnId);
}

QString TDXGridDataSource_Ekran::displayText(int row, int columnId) const
{
    return Wartosc(row, columnId);
}

// --- TDDD_MenedzerPlikowLogika ---

TDDD_MenedzerPlikowLogika::TDDD_MenedzerPlikowLogika()
{
    PobierzListe = [](QList<QByteArray> &linie) {
        // Without a server object the status is the one Wypelnij uses for an unset callback, so
        // both end in the same error message.
        if (!ODostepXML)
            return 212;
        return SterowanieDDD::ListaPlikowDDD(*ODostepXML, nullptr, linie);
    };
    PobierzPlik = [](const QByteArray &nazwa, int lokalizacja, QByteArray &dane) {
        TOXMLDataBin modul;
        return modul.PobierzPlik(nazwa, lokalizacja, dane);
    };
    WybierzKatalog = [](const QString &tytul, const QString &start) {
        return Robocze::WybierzKatalogZUkosnikiem(tytul, start);
    };
    NazwaPojazdu = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->NazwaPojazduZSN(sn) : QString();
    };
    RejestracjaPojazdu = [](std::int32_t sn) {
        return OCacheDanychB ? OCacheDanychB->RejestracjaPojazdu(OCacheDanychB->IdPojazduZSN(sn))
                             : QString();
    };
    Postep = [] {
        return OProgressBar;
    };
}

QString TDDD_MenedzerPlikowLogika::SciezkaZapisanych()
{
    return velmo::katalogTabel() + kPlikZapisanych;
}

QString TDDD_MenedzerPlikowLogika::SciezkaOstatniejSciezki()
{
    return velmo::programFolder() + kPlikOstatniejSciezki;
}

// Unreadable or missing digits count as 0. The day is raised to at least 1, the hour and minute
// are capped at 23 and 59, so "20240300" with "2575" gives 1 March 2024, 23:59. The month is not
// adjusted: a date that tryEncodeDateTime refuses gives 0, as does a year of 0.
TDateTime TDDD_MenedzerPlikowLogika::DataZNazwy(QByteArrayView data, QByteArrayView czas)
{
    const int rok = dddLiczba(dddZnaki(data, 0, 4));
    const int miesiac = dddLiczba(dddZnaki(data, 4, 2));
    const int dzien = std::max(1, dddLiczba(dddZnaki(data, 6, 2)));
    const int godzina = std::min(23, dddLiczba(dddZnaki(czas, 0, 2)));
    const int minuta = std::min(59, dddLiczba(dddZnaki(czas, 2, 2)));
    if (rok == 0)
        return 0;
    velmo::DateTimeParts p;
    p.year = rok;
    p.month = miesiac;
    p.day = dzien;
    p.hour = godzina;
    p.minute = minuta;
    TDateTime wynik = 0;
    return velmo::tryEncodeDateTime(p, wynik) ? wynik : 0;
}

// The extension is not dropped here, so the last field still carries it. In
// "12_x_M_20240305_0830.ddd" the time field is "0830.ddd", and DataZNazwy reads only its first
// four characters.
TNazwaPlikuDDD TDDD_MenedzerPlikowLogika::RozbierzNazwe(QByteArrayView nazwa)
{
    TNazwaPlikuDDD w;
    w.SN = dddLiczba(Robocze::PoleTekstu(nazwa, 0, '_'));
    const QByteArray rodzaj = Robocze::PoleTekstu(nazwa, 2, '_');
    // Another kind returns with Rodzaj still 0, which matches neither mode, so Wypelnij leaves the
    // file out.
    if (rodzaj != "C" && rodzaj != "M")
        return w;
    w.Rodzaj = rodzaj[0];
    // the time is the fifth field: a name that ends before it carries no date
    if (dddLiczbaPol(nazwa) >= 5)
        w.Data = DataZNazwy(Robocze::PoleTekstu(nazwa, 3, '_'), Robocze::PoleTekstu(nazwa, 4, '_'));
    if (w.Rodzaj == 'C')
        w.Karta = velmo::fromCp1250(Robocze::PoleTekstu(nazwa, 5, '_')) + QLatin1Char('.')
                  + velmo::fromCp1250(Robocze::PoleTekstu(nazwa, 6, '_'));
    return w;
}

// Zapisz calls this before it fetches a row, because the name becomes part of a path.
bool TDDD_MenedzerPlikowLogika::CzyZwyklaNazwa(QByteArrayView nazwa)
{
    if (nazwa.isEmpty() || nazwa == "." || nazwa == "..")
        return false;
    // The cast matters where char is signed: cp1250 letters above 0x7F would be negative and be
    // refused as control characters.
    for (char c : nazwa)
        if (c == '/' || c == '\\' || c == ':' || std::uint8_t(c) < 0x20)
            return false;
    return true;
}

// A slash in a registration would otherwise be taken as a folder in the target path; "AB/12"
// becomes "AB-12".
QString TDDD_MenedzerPlikowLogika::RejestracjaDoNazwy(const QString &rejestracja)
{
    QString r = rejestracja;
    r.replace(u'/', u'-');
    r.replace(u'\\', u'-');
    return r;
}

void TDDD_MenedzerPlikowLogika::CzytajZapisane()
{
    m_zapisane.clear();
    QFile f(SciezkaZapisanych());
    if (!f.exists() || !f.open(QIODevice::ReadOnly))
        return;
    for (const QByteArray &linia : velmo::splitLines(f.readAll()))
        if (!linia.isEmpty())
            m_zapisane.append(linia);
    // Sorting comes first because unique removes only neighbouring duplicates, and because
    // CzyZapisany and dodajZapisany search by halves.
    std::sort(m_zapisane.begin(), m_zapisane.end());
    m_zapisane.erase(std::unique(m_zapisane.begin(), m_zapisane.end()), m_zapisane.end());
}

bool TDDD_MenedzerPlikowLogika::CzyZapisany(const QByteArray &nazwa) const
{
    return std::binary_search(m_zapisane.begin(), m_zapisane.end(), nazwa);
}

void TDDD_MenedzerPlikowLogika::dodajZapisany(const QByteArray &nazwa)
{
    // Inserting at the lower bound keeps the list sorted and unique without sorting it again.
    const auto it = std::lower_bound(m_zapisane.begin(), m_zapisane.end(), nazwa);
    if (it == m_zapisane.end() || *it != nazwa)
        m_zapisane.insert(it, nazwa);
}

// The text goes to a temporary file first, so a failure to open or write leaves the previous list
// in place. A failure is logged and returned.
bool TDDD_MenedzerPlikowLogika::zapiszListeZapisanych() const
{
    QDir().mkpath(velmo::katalogTabel());
    QSaveFile f(SciezkaZapisanych());
    if (!f.open(QIODevice::WriteOnly) || f.write(velmo::joinLinesCrLf(m_zapisane)) < 0
        || !velmo::zatwierdzPlik(f)) {
        TraceDDD(QStringLiteral("Nie zapisano listy ") + kPlikZapisanych + QStringLiteral(": ")
                         + f.errorString(),
                 true);
        return false;
    }
    return true;
}

int TDDD_MenedzerPlikowLogika::Wypelnij()
{
    // Row pointers handed out earlier are invalid from here on, also when the request then fails.
    Lista.Czysc();
    QList<QByteArray> linie;
    const int status = PobierzListe ? PobierzListe(linie) : 212;
    if (status != 200) {
        Robocze::Komunikat(QStringLiteral("Wystąpił błąd: ") + QString::number(status),
                           QStringLiteral("Uwaga"));
        return status;
    }
    // 'K' selects driver cards; any other mode selects vehicle units.
    const char rodzaj = Tryb == 'K' ? 'C' : 'M';
    for (const QByteArray &plik : SterowanieDDD::PlikiZListy(linie)) {
        const TNazwaPlikuDDD n = RozbierzNazwe(plik);
        if (n.Rodzaj != rodzaj)
            continue;
        TRekPlikDDD r;
        r.SN = n.SN;
        r.Pojazd = NazwaPojazdu ? NazwaPojazdu(n.SN) : QString();
        r.Data = n.Data;
        r.Karta = n.Karta;
        // The flag is a copy taken now: loading the saved names later does not update rows already
        // listed.
        r.Pobrany = CzyZapisany(plik);
        r.Plik = plik;
        Lista.Dodaj(std::move(r));
    }
    return status;
}

// A row that is refused, not fetched or not written is skipped and the loop goes on, so the result
// can be lower than the number of rows asked for.
int TDDD_MenedzerPlikowLogika::Zapisz(const std::vector<int> &wiersze)
{
    QString ostatni;
    {
        QStringList linie;
        if (velmo::czytajLinieCp1250(SciezkaOstatniejSciezki(), linie) && !linie.isEmpty())
            ostatni = linie.first();
    }
    QString katalog
            = WybierzKatalog
                      ? WybierzKatalog(QStringLiteral("Podaj katalog do zapisu plików"), ostatni)
                      : QString();
    // Leaves before the remembered folder, the progress window or the saved list is touched.
    if (katalog.isEmpty())
        return -1;
    // The file name is appended directly to the folder, and a replaced callback may return one
    // without the final slash.
    if (!katalog.endsWith(u'/'))
        katalog += u'/';
    // only a convenience for the next time: a folder that cannot be remembered changes nothing
    velmo::zapiszLinieCp1250(SciezkaOstatniejSciezki(), {katalog});

    TOProgressBar *postep = Postep ? Postep() : nullptr;
    if (postep) {
        postep->UstawLiczbeEtapow(1);
        // The loop below does not look for a cancel request, so no button for it is offered.
        postep->UstawAnulujWidoczny(false);
        postep->UstawLiczbeKrokow(int(wiersze.size()));
        postep->UstawOpis(QStringLiteral("Trwa pobieranie plików..."));
        if (!postep->Pokazany)
            postep->Pokaz();
    }
    int zapisanych = 0;
    for (int i : wiersze) {
        // An index out of range gives nullptr; it saves nothing but still moves the progress bar,
        // whose step count is the number of indexes.
        TRekPlikDDD *r = Lista.Wiersz(i);
        if (r && !CzyZwyklaNazwa(r->Plik)) {
            // the name comes from the server: it is never let out of the chosen folder
            TraceDDD(QStringLiteral("Pliki DDD: pominięto plik o nazwie spoza katalogu: ")
                             + velmo::fromCp1250(r->Plik),
                     true);
        } else if (r) {
            QByteArray dane;
            Robocze::KursorCzekaj();
            const int wynik = PobierzPlik ? PobierzPlik(r->Plik, kLokalizacjaPlikowDDD, dane) : 255;
            Robocze::KursorDomyslny();
            if (wynik == 200) {
                // Folder "D:/ddd/", registration "AB/12" and name "12_x_M.ddd" give
                // "D:/ddd/AB-12_12_x_M.ddd". An unknown registration leaves the name starting with
                // the underscore.
                const QString sciezka
                        = katalog
                          + RejestracjaDoNazwy(RejestracjaPojazdu ? RejestracjaPojazdu(r->SN)
                                                                  : QString())
                          + QLatin1Char('_') + velmo::fromCp1250(r->Plik);
                // through a temporary file and a rename: an interrupted write never leaves a
                // truncated tachograph file under the final name
                QSaveFile f(sciezka);
                // A short write counts as a failure, and the file is committed only after all its
                // bytes were accepted. The row is flagged and its name remembered only after the
                // commit succeeds.
                if (f.open(QIODevice::WriteOnly) && f.write(dane) == dane.size() && velmo::zatwierdzPlik(f)) {
                    r->Pobrany = true;
                    dodajZapisany(r->Plik);
                    ++zapisanych;
                } else {
                    TraceDDD(QStringLiteral("Pliki DDD: nie zapisano ") + sciezka
                                     + QStringLiteral(": ") + f.errorString(),
                             true);
                }
            }
        }
        if (postep)
            postep->Krok();
        // Keeps the windows responding between files. Handlers run here may change Lista, so a row
        // pointer must not be kept across this call; each pass looks its row up again.
        QCoreApplication::processEvents();
    }
    if (postep)
        postep->Ukryj();
    // Written once for the whole batch. If it fails, the downloaded files stay and the returned
    // count is the same.
    zapiszListeZapisanych();
    return zapisanych;
}

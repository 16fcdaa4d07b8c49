#pragma once

#include "core/DateTime.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QObject>
#include <QString>
#include <QTimer>

#include <array>
#include <cstdint>
#include <functional>

struct TRekAdresPozycji;

namespace velmo {
class HttpConnection;
}

// The handover protocols: the packages that the in-cab terminals send after a vehicle or a
// trailer changed hands, their list, the package cache, the protocol text and the sheet laid out
// by a template. Everything here runs without a window; TOQarn_RaportPrzekazania shows it.
namespace ProtokolyZO {

// Bounds of what is read out of a package: the protocol text and the signature pictures are a
// few hundred kilobytes, an attached file a few megabytes.
constexpr qint64 kLimitTekstu = 8 << 20;
constexpr qint64 kLimitZalacznika = 64 << 20;

inline const QString kBrakDanych = QStringLiteral("brak danych");
inline const QByteArray kWpisProtokolu = "protokolzdawczy";
inline const QString kNazwaDokumentu = QStringLiteral("protokolzd.zip");
constexpr int kRodzajProtokolu = 8;

// The window's folders under the program folder.
struct Foldery
{
    QString cfg, log, cache, szablony; // each with a trailing '/'
    static Foldery wProgramie(const QString &folderProgramu);
    // Creates the cfg, template and cache folders (and the log folder) with their parents; the
    // folders that could not be made.
    QStringList utworz() const;
};

} // namespace ProtokolyZO

// A chosen vehicle: its id and name, in the order in which the picker returned them.
struct TPojazdRek
{
    std::int32_t id = 0;
    QString nazwa;
};

// One protocol found by a run.
struct TGRekEkran
{
    std::int32_t sn = 0;
    QString idSzablonu;
    QString rodzajPojazdu; // "0" a car, "1" a trailer
    QByteArray plik;       // the package's file name as the server gives it
    QString dokument;      // "protokolzd.zip"
    QString nazwaPojazdu;
    QString miejsce;
    QString zdajacy;
    QString przyjmujacy;
    QByteArray tekstProtokolu; // cp1250, from its first printable byte
    TDateTime dataPrzekazania = 0;
    std::int32_t iloscUwag = 0;
    std::int32_t kierunek = -1; // 0 handing over, 1 taking over
    std::int32_t iloscZalacznikow = 0;
};
using TListaRaportowList = QList<TGRekEkran>;

struct TAktualnyRekord
{
    int indeks = -1;
    TGRekEkran rekord;
    bool pokazany = false;
};

// A cell of the sheet.
struct TGRekKolumna
{
    QString styl = QStringLiteral("cxWybPojazdowPasekSzukania");
    QString edycja = QStringLiteral("LeftText");
    std::uint8_t typ = 8;
    QString wartosc;
    QByteArray zalaczniki; // entry names of the package, ";"-separated, cp1250
};
struct TGRekSzczegRap0
{
    std::array<TGRekKolumna, 10> kolumny;
};
using TSzczegolyRaportu0List = QList<TGRekSzczegRap0>;

namespace ProtokolyZO {

// --- texts from outside ------------------------------------------------------------------------

// Splits at the delimiter and at blanks: every delimiter and every blank ends a part, so two
// separators in a row give an empty part between them; text in double quotes keeps both.
QList<QByteArray> PodzielPola(QByteArrayView tekst, char separator);

// A document of the list ("DOK" value: serial;yymmddhhnnss;file name).
struct TDokument
{
    std::int32_t sn = 0;
    TDateTime czas = 0;
    QString dokument; // first part of the file name plus its extension
    QByteArray plik;
    int rodzaj = 0; // the second "_" part of the file name
};
// False for fewer than three fields or a file name without exactly three "_" parts.
bool RozbierzDokument(QByteArrayView wartosc, TDokument &out);

// A file name that may stand in the cache folder: no separators, "..", drive or control
// characters.
bool NazwaBezpieczna(QByteArrayView nazwa);

// The protocol text out of the entry's bytes: from the first byte in 32..126 among the first
// ten. Empty when the entry is shorter than ten bytes or none of them is printable.
QByteArray TekstProtokolu(const QByteArray &wpis);

// The key=value lines of a protocol; the first of a repeated key counts, a missing key is empty.
class TKlucze
{
public:
    TKlucze() = default;
    explicit TKlucze(const QByteArray &tekst);
    QByteArray bajty(QByteArrayView klucz) const;
    QString tekst(QByteArrayView klucz) const; // cp1250
    bool zawiera(QByteArrayView klucz) const;

private:
    QHash<QByteArray, QByteArray> m_wartosci;
};

using AdresyFn = std::function<TRekAdresPozycji(double dlugosc, double szerokosc)>;
// The place text of "miejsce:1" ("lon/lat"), or "brak danych".
QString TekstMiejsca(const QString &miejsce, const AdresyFn &adresy);
// "yyyy-mm-dd hh:nn:ss" (the time may be shorter or missing); 0 when unreadable.
TDateTime CzasPrzekazania(const QString &tekst);
// A row from the protocol text and the vehicle record.
TGRekEkran ZrobWiersz(const QByteArray &tekst, std::int32_t sn, const QString &nazwaPojazdu,
                      const TDokument &dok, const AdresyFn &adresy);

// The period of a run: the end cut to now when it lies later; false when the end date is
// before the start date (dates only).
struct TOkres
{
    TDateTime od = 0, do_ = 0;
    bool koniecPrzyciety = false;
};
bool WyznaczOkres(TDateTime odDaty, TDateTime odCzasu, TDateTime doDaty, TDateTime doCzasu,
                  TDateTime teraz, TOkres &okres);
// The period at creation: Monday of this week 00:00 to today 23:59:59.
TOkres OkresDomyslny(TDateTime teraz);

// --- the package cache -------------------------------------------------------------------------

class TCachePakietow
{
public:
    explicit TCachePakietow(const QString &folder) : m_folder(folder) {}
    // The file's path in the cache; empty for a name that is not a plain file name.
    QString sciezka(QByteArrayView plik) const;
    // The cached package when the file is there and not empty.
    bool wczytaj(QByteArrayView plik, QByteArray &dane) const;
    // Written to a temporary file and renamed when whole; false (the old file kept) on failure.
    bool zapisz(QByteArrayView plik, const QByteArray &dane) const;
    // Deletes every ordinary file of the folder (not hidden ones, not folders); false when one
    // could not be deleted.
    bool wyczysc() const;
    QString folder() const { return m_folder; }

private:
    QString m_folder;
};

// --- the sheet ---------------------------------------------------------------------------------

std::uint8_t TypKomorki(const QString &typ);
QString PlikSzablonu(const QString &folderSzablonow, const QString &rodzaj, const QString &id);

struct TArkusz
{
    enum class Wynik { OK, NieznanyTyp, BrakSzablonu, ZlyKorzen, Blad };
    Wynik wynik = Wynik::Blad;
    QString komunikat; // the message to show for NieznanyTyp and BrakSzablonu, or the error
    TSzczegolyRaportu0List wiersze;
    QByteArray podpisZdajacego, podpisOdbierajacego; // the signature values
};
// Lays the protocol out by its template (the walk over every node of the template).
TArkusz ZbudujArkusz(const QString &folderSzablonow, const TGRekEkran &protokol);

// Fills one cell from an element's look and the protocol's values (a column outside 0..9 is
// ignored).
void UstawKomorke(TGRekSzczegRap0 &wiersz, int kolumna, const QString &kolor,
                  const QString &etykieta, const QString &typ, const QString &wyrownanie,
                  const QByteArray &id, const TKlucze &klucze, const QString &miejsce);

// A signature value: the JPEG entry to load (empty: none) and the text for the label.
struct TPodpis
{
    QByteArray wpis;
    QString etykieta;
};
inline const QString kEtykietaPodpisu = QStringLiteral("Data i czas podpisu: ");
TPodpis RozbierzPodpis(const QByteArray &wartosc);

// The next protocol's index from the current one (-1 = none shown), wrapping; -1 for an empty
// list.
int NastepnyIndeks(int biezacy, int krok, int liczba);

// ".ext" of an entry name's last part when the extension is 1 to 10 letters or digits, else "".
QString RozszerzenieZalacznika(QByteArrayView nazwa);
// The first entry of that exact name out of a package file (bounded); false when the package
// cannot be read or has no such entry (blad then says why, empty for a missing entry).
bool WpisPakietu(const QString &pakiet, QByteArrayView nazwa, qint64 limit, QByteArray &dane,
                 QString &blad);
// The attachment written as "temp" + its extension into the folder; its path, or empty (blad
// empty when the package has no such entry).
QString ZapiszZalacznik(const QString &pakiet, QByteArrayView nazwa, const QString &folder,
                        QString &blad);
QList<QByteArray> NazwyZalacznikow(const QByteArray &wartosc);

} // namespace ProtokolyZO

// The package download of the protocols window: the landed BinTransPlikTemp request on a client
// of its own, with the window's read time-out, its one-second ticks that drop a request after
// 60 of them and the new login on 201. Results: 200, 2 (another status), 254 (dropped by the
// ticks), 255 (the client failed).
class TPobieraniePakietuZO : public QObject
{
    Q_OBJECT
public:
    static constexpr int kLimitTikow = 60;
    static constexpr int kCzasOdczytuMs = 6000;

    explicit TPobieraniePakietuZO(QObject *parent = nullptr);
    ~TPobieraniePakietuZO() override;

    // The request text (as TOXMLDataBin::PobierzPlik builds it).
    static QByteArray Rozkaz(const QByteArray &sciezka, int lokalizacja);
    int PobierzPlik(const QByteArray &sciezka, QByteArray &dane, int lokalizacja);

    // The length of one tick; tests shorten it.
    void UstawOkresTiku(int ms) { m_tik.setInterval(ms); }
    int Licznik() const { return m_licznik; }

private:
    void Timer1Timer();

    velmo::HttpConnection *m_http;
    QTimer m_tik;
    int m_licznik = 0;
};

namespace ProtokolyZO {

// What a run needs from outside; every hook has a default over the program's objects.
struct TUslugiPrzebiegu
{
    std::function<int(QByteArrayView sn, TDateTime od, QList<QByteArray> &lista)> lista;
    std::function<int(const QByteArray &sciezka, QByteArray &dane)> pobierz;
    // The vehicle's name for a serial number; false for a vehicle the login does not know.
    std::function<bool(std::int32_t sn, QString &nazwa)> pojazd;
    AdresyFn adresy;
    // The progress window: its steps, then one call per document; false when cancelled.
    std::function<void(int kroki)> etapy;
    std::function<bool()> krok;
};

struct TWynikPrzebiegu
{
    int status = 0;
    int nieudane = 0;
    bool anulowany = false;
};

// Steps 6 to 10 of "Wyznacz": the document list, each protocol read from the cache or
// downloaded, its row appended to `wiersze`, and the run's messages. A damaged package or an
// entry that is no protocol text is passed over and written to the log.
TWynikPrzebiegu WykonajPrzebieg(const QList<std::int32_t> &sn, const TOkres &okres,
                                const TCachePakietow &cache, const QString &folderLogu,
                                const TUslugiPrzebiegu &uslugi, TListaRaportowList &wiersze);

} // namespace ProtokolyZO

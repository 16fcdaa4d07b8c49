#pragma once

// The sets of periodic reports an account defines for the server to run: export-option records
// named "RaportyOkresowe_NNN" of the account (owner = the customer number), each with its
// parameters record "RaportyOkr_Par1_NNN" holding the text for the end of the document. The
// window "Konfiguracja raportów okresowych" shows and edits them through this class; the server
// makes the reports, the program none.

#include "core/TColor.h"
#include "tables/BXML_OpcjeExpImp.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace velmo::raportyokresowe {

inline constexpr char16_t kPrefiks[] = u"RaportyOkresowe_";
inline constexpr int kLiczbaRaportow = 12;
// texts of a set record
inline constexpr int kPierwszyAdres = 0, kLiczbaTekstowAdresow = 4, kNazwaWiadomosci = 4;
inline constexpr int kPierwszyTekstPojazdow = 5, kOstatniTekstPojazdow = 100;
// a vehicle text holding more than this is full
inline constexpr int kPelnyTekstPojazdow = 57;
inline constexpr int kMaksAdresow = 256, kMaksStopki = 512, kTekstyStopki = 8;
// integers of a set record
inline constexpr int kRaporty = 0, kOkres = 2, kFormaty = 3, kOpoznienie = 4;

// The report boxes, bit 0 first.
const std::array<QString, kLiczbaRaportow> &NazwyRaportow();

enum class Czestotliwosc { RazNaMiesiac, RazNaDwaTygodnie, RazNaTydzien };

// Integer 2 of a set.
struct TOkres
{
    bool miesieczny = false;
    std::array<bool, 7> dni{};   // Monday first
    bool ostatniTydzien = false; // else "Ostatnia doba"
    Czestotliwosc czestotliwosc = Czestotliwosc::RazNaMiesiac;
};
TOkres OkresZLiczby(std::int32_t v);
std::int32_t LiczbaZOkresu(const TOkres &o);

// What the editors of a set show and give back. The vehicles are not stored with the rest
// ("Wybierz" stores them at once).
struct TEdycjaZestawu
{
    QString nazwa; // S_PS
    std::vector<std::int32_t> pojazdySN;
    std::uint32_t raporty = 0; // bit i: box i
    TOkres okres;
    bool pdf = false, csv = false;
    QString opoznienie; // the delay field's text
    QStringList adresy;
    QString nazwaWiadomosci;
};

// The editors without a set: daily, Monday only, "Ostatni tydzień", once a month, delay "0", PDF.
TEdycjaZestawu EdycjaDomyslna();
TEdycjaZestawu PokazZestaw(const TRekBXML_OpcjeExpImp &z);

struct TWynikZapisu
{
    bool zmienionaNazwa = false; // the list shows the display name: repaint it
    QStringList pominieteAdresy; // whole addresses that did not fit into the 256 characters
};
TWynikZapisu ZapiszZestaw(const TEdycjaZestawu &e, TRekBXML_OpcjeExpImp &z);

// The number at the front of `text` up to its next comma (0 when it is no number), and the text
// after that comma.
std::int32_t PobierzLiczbe(QString &text);
// The serial numbers of texts 5 to 100; each text up to its first number not above 0.
std::vector<std::int32_t> NumeryPojazdow(const TRekBXML_OpcjeExpImp &z);
// Texts 5 to 100 from the numbers (0 or less skipped): comma-separated, a text full when it holds
// more than 57 characters, and a number that does not fit whole into a text's 64 goes to the next
// one. False when numbers remained after text 100 (those that fitted are kept).
bool ZapiszPojazdy(const std::vector<std::int32_t> &numery, TRekBXML_OpcjeExpImp &z);

// Texts 0 to 3 joined and split at ";".
QStringList RozbierzAdresy(const TRekBXML_OpcjeExpImp &z);
// The addresses joined with ";" as four texts of 64; only whole addresses are stored, in their
// order, as long as the joined text keeps 256 characters: those left out are returned.
QStringList ZapiszAdresy(const QStringList &adresy, TRekBXML_OpcjeExpImp &z);

// The highest number of the names (characters 17 to 19, 0 when unreadable), and the name of the
// set that follows it.
int NajwiekszyNumer(const QStringList &nazwy);
QString NazwaZestawu(int numer);

// The footer of the parameters record, decoded; and stored from a text: its line breaks as "&!"
// (LF) and "&@" (CR), 512 encoded characters over texts 0 to 7. False when the end of the text did
// not fit; a line break is never stored as half a pair.
QString TrescStopki(const TRekBXML_OpcjeExpImp &parametry);
bool ZapiszTrescStopki(const QString &tresc, TRekBXML_OpcjeExpImp &parametry);

// The background of a set's list row by its synchronisation state.
TColor KolorSynchronizacji(const TRekBXML_OpcjeExpImp &z);

// Every address of the sets of the table (whoever's), in table order.
QStringList ZbierzAdresyZestawow(const TOBXML_OpcjeExpImp &tabela);

// The messages of the option exports of "Wyślij ustawienia na serwer", in the exports' order.
inline constexpr int kLiczbaEksportow = 7;
const std::array<QString, kLiczbaEksportow> &KomunikatyEksportow();

// One option export: stores a report's current options as records of the table; false on failure.
using EksportOpcji = std::function<bool(TOBXML_OpcjeExpImp &)>;

// The window's state: its own table instance, the account's sets in table order, the chosen set.
class TZestawy
{
public:
    // `folder`: the table folder (empty: the program's); `konto`: the account's customer number.
    TZestawy(std::int32_t konto, const QString &folder = QString());
    ~TZestawy();

    TOBXML_OpcjeExpImp &Tabela() { return *m_tabela; }
    std::int32_t Konto() const { return m_konto; }
    const std::vector<TRekBXML_OpcjeExpImp *> &Lista() const { return m_lista; }
    TRekBXML_OpcjeExpImp *Wybrany = nullptr;

    // Loads the table and lists the account's sets (nothing chosen).
    void WczytajZestawy();
    // "Nowy zestaw": the next number's set of the account, added and saved, appended to the list.
    TRekBXML_OpcjeExpImp *NowyZestaw();
    // The parameters record of a set, found or (with `dodaj`) added.
    TRekBXML_OpcjeExpImp *Parametry(const TRekBXML_OpcjeExpImp &zestaw, bool dodaj);

    // "Usuń zestaw" after the confirmation: the set and its parameters record deleted on the server
    // (those with a server id), then from the list and the table, which is saved. On a failed
    // server delete "Wystąpił błąd usuwania: " and the status is shown and the set stays: false.
    bool UsunZestaw(int indeks);

    // Steps 2 to 6 of "Wyślij ustawienia na serwer": the exports in order (the first failure is
    // told and stops everything, nothing saved), every record of the account marked, the account's
    // records deleted on the server, the table sent, the table saved; each result told. True when
    // the table was sent.
    bool WyslijUstawienia(const std::vector<EksportOpcji> &eksporty);

private:
    std::int32_t m_konto;
    std::unique_ptr<TOBXML_OpcjeExpImp> m_tabela;
    std::vector<TRekBXML_OpcjeExpImp *> m_lista;
};

} // namespace velmo::raportyokresowe

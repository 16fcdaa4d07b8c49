#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "tables/BXML_GrafikPoj.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

// What "Terminarz pojazdu" computes, reads, writes and sends, without its widgets: the list of
// one vehicle's entries in a date range, the seven columns, the rules of the entry dialog
// "Termin dla pojazdu", its history lists and the add / change / delete / exchange operations on
// the window's own instance of the schedule table.
namespace velmo::terminarz {

// The history lists of the entry dialog, one entry per line beside the program.
inline constexpr const char *kPlikTelefonow = "gpojnrtel.txt";
inline constexpr const char *kPlikEmaili = "gpojmail.txt";
inline constexpr const char *kPlikAkcji = "gpojakcja.txt";
// Predefined descriptions added to the actions' list (optional, never written).
inline constexpr const char *kPlikOpisow = "TerminarzPojazdu.txt";

// A drop-down list of earlier inputs: an empty text is not added; the text goes in before the
// first item that sorts after it (both upper-cased), and not at all when an item equal to it in
// upper case comes first. The list stays sorted without repeats that differ only in case. True
// when it was added.
bool DodajDoListyHistorii(QStringList &lista, const QString &tekst);
// A list file read line by line through DodajDoListyHistorii (missing file: nothing added);
// false only when an existing file could not be read.
bool WczytajListeHistorii(const QString &plik, QStringList &lista);

// The date range of a new window: the first day of the month of the date 180 days before today
// and of the date 180 days after today.
void DomyslnyOkres(TDateTime dzis, TDateTime &od, TDateTime &do_);

// Inserts an entry before the first one due later, so equal times keep their insertion order.
void WstawWgTerminu(std::vector<TRekBXML_GrafikPoj *> &lista, TRekBXML_GrafikPoj *r);
// The entries of vehicle `sn` due from midnight of `od` to midnight of `do_` (both days taken at
// 00:00, so an entry later than 00:00 on the To day is left out), in due-time order. SN 0 (no
// vehicle chosen) gives none.
std::vector<TRekBXML_GrafikPoj *> WybierzWpisy(const TOBXML_GrafikPoj &tabela, std::int32_t sn,
                                               TDateTime od, TDateTime do_);

inline constexpr int kKolumny = 7;
inline constexpr int kKolumnaPowiadomienia = 4;
QString NaglowekKolumny(int kolumna);
QString TekstKolumny(const TRekBXML_GrafikPoj &r, int kolumna);
// The hours and km part of column 4 (what precedes the "S" and "P" the grid draws itself).
QString TekstPowiadomienia(const TRekBXML_GrafikPoj &r);
// The colour of a reminder letter in the grid: red while it is to be sent (1), blue once sent
// (2); nullopt when the letter is not shown.
std::optional<TColor> KolorLiteryPowiadomienia(std::int32_t stan);
// The row colour of the entry's synchronisation state.
TColor KolorWiersza(const TRekBXML_GrafikPoj &r);

// The values of the entry dialog as typed.
struct TDaneTerminu
{
    QString Opis;
    TDateTime Data = 0;            // the date alone; 0 for none
    std::optional<TDateTime> Czas; // time of day; none for a blank time (00:00)
    QString Licznik, CzasPowiad, LicznikPowiad;
    bool PowiadSMS = false, PowiadomionoSMS = false;
    QString Telefon;
    bool PowiadMail = false, PowiadomionoMail = false;
    QString Email;
    QString Informacja;
    QString Koszt;
    QString Waluta = QStringLiteral("PLN");
    bool Wykonano = false;
};

// The currencies of the cost drop-down, "PLN" first (the default).
const QStringList &Waluty();
// The number of an edit field: unreadable (or empty) counts 0.
std::int32_t LiczbaPola(const QString &tekst);
// The reason "OK" refuses the dialog ("Proszę wprowadzić opis akcji", "Proszę wprowadzić datę
// akcji"), empty when it is accepted.
QString BladTerminu(const TDaneTerminu &d);
// Every field of the dialog into the entry, `NAZWA` rebuilt; SN, XID and stamps untouched.
void ZapiszDoRekordu(const TDaneTerminu &d, TRekBXML_GrafikPoj &r);
// The dialog's values of an entry: numbers only when above 0, the two boxes of each reminder
// from its state (1 or 2 ticks the first, 2 also the second).
TDaneTerminu DaneZRekordu(const TRekBXML_GrafikPoj &r);
// The default date-time text of the due time, ";", the first 30 characters of the description,
// cut to 40.
QString NazwaWpisu(TDateTime data, const QString &opis);

// The window's state and operations over its own instance of the table.
class TTerminarzPojazduLogika
{
public:
    // The server and the reminder module, replaceable for tests.
    struct TUslugi
    {
        // the table's deletion on the server; default TOBXML_GrafikPoj::UsunNaSerwerze
        std::function<int(TOBXML_GrafikPoj &, const std::vector<TRekBXML_GrafikPoj *> &)> usun;
        // every change of the table: the reminder module's reload flag
        std::function<void()> poZmianie;
    };

    explicit TTerminarzPojazduLogika(const QString &folder = QString());

    TOBXML_GrafikPoj &Tabela() { return *m_tabela; }
    const std::vector<TRekBXML_GrafikPoj *> &Lista() const { return m_lista; }
    TUslugi Uslugi;

    std::int32_t IdPojazdu = 0;
    std::int32_t SN = 0;
    QString NazwaPojazdu;
    TDateTime Od = 0, Do = 0;

    // Reloads the table from its file and refills the list.
    void Przeladuj();
    void WypelnijListe();

    // "Dodaj" after "OK": without a chosen vehicle shows "Proszę wybrać pojazd" and stores nothing
    // (an entry with SN 0 would be dropped by the next load). The new entry goes into the list
    // in due-time order whatever its date. False when nothing was stored.
    bool Dodaj(const TDaneTerminu &d);
    // "Zmień" of the entry at list position `i` after "OK"; the list keeps its order.
    bool Zmien(int i, const TDaneTerminu &d);
    // "Usuń" of the entry at list position `i` (the confirmation already given): an entry known
    // to the server is deleted there after "Czy usunąć również z serwera?"; a failed deletion
    // shows "Błąd usunięcia z serwera " and the status and keeps the record (it shows again at
    // the next refill). The entry leaves the list in every case. False when nothing was done.
    bool Usun(int i);
    // "Eksport na serwer" of the shown entries (after the question) and "Import z serwera" of the
    // chosen vehicle and range, with their messages. The status.
    int Eksport();
    int Import();

private:
    void zmiana();
    bool zapisz();

    QString m_folder;
    std::unique_ptr<TOBXML_GrafikPoj> m_tabela;
    std::vector<TRekBXML_GrafikPoj *> m_lista;
};

} // namespace velmo::terminarz

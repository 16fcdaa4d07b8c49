#pragma once

#include "core/DateTime.h"
#include "messaging/KomRQ2_Rozmowa.h"
#include "tables/BXML_KomunikatyRQ1.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_set>
#include <vector>

struct TStanPojazdu;

namespace KomRQ2 {

// One "RQK" block of a poll answer as read, before any rule of its reader.
struct TBlokRQK
{
    std::int32_t SN = 0;
    TDateTime CZ = 0; // 0 when the line is missing, -1 when empty, 0 when it does not read
    TDateTime CM = 0;
    std::int32_t ID = 0;
    QString TR;
    std::int32_t WS = 0;
};
// Every "RQK" block of the answer, in order; unknown tags ignored, integers that do not read are
// 0, TR with its line ends decoded. Only the lines between a block's opening and closing line
// are read.
std::vector<TBlokRQK> CzytajOdpowiedz(const QByteArray &odpowiedz);

// The state entry of a vehicle, read by meaning: the contact time is the receipt time of its last
// current state.
TDateTime KontaktPojazdu(const TStanPojazdu &stan);
// Whether the vehicle's terminal is connected to it. Our reading: the state record has no field
// of its own for it, so bit 1 of Stan3 is taken, which the decoder sets from bit 15 of PO of the
// newer devices. Every reader of the flag goes through here.
bool TerminalPolaczony(const TStanPojazdu &stan);

} // namespace KomRQ2

// One vehicle tab of the terminal message panel.
struct TRekObslugaPojazdu
{
    std::int32_t SN = 0; // 0 or less: the free tab "Dodaj pojazd"
    QString Nazwa;
    // The messages shown in the conversation, records of the panel's table, in the order added.
    std::vector<TRekBXML_KomRQ1 *> Pokazane;
    std::unordered_set<const TRekBXML_KomRQ1 *> PokazaneZbior;
    // The vehicle whose state entry the tab follows; the entry itself is looked up at each use
    // (the states are rebuilt at every login, so a kept pointer would outlive its entry).
    std::int32_t IdPojazdu = 0;
    TDateTime OstatniKontakt = 0;
    std::uint8_t Nieprzeczytane = 0;
    std::uint8_t Mruganie = 0;
};

// What the terminal message panel keeps and computes apart from its controls: the tabs, the
// message table, the two poll stamps, the poll with its merge into the table, the timer's steps
// and the conversation's lines. The window owns one and calls it from its handlers; everything
// runs on the GUI thread.
class TKomRQ2_PanelDane : public QObject
{
    Q_OBJECT
public:
    static constexpr int kPrzyciskDodaj = 31, kStrzalka = 18;
    static constexpr int kPrzyciski = kPrzyciskDodaj + 2 * kStrzalka; // 67
    static constexpr int kZakladka = 153;
    static constexpr int kStrefaZamkniecia = 20;
    static constexpr int kOkresOdpytania = 60; // seconds between polls
    static constexpr int kPierwszeOdliczanie = 15;
    static constexpr double kDniWstecz = 7, kDniNaprzod = 3;

    struct TUslugi
    {
        // OdbierzRQ1Komunikat (CW, CO, answer text): the server access's by default.
        std::function<int(TDateTime, TDateTime, QByteArray &)> odbierz;
        std::function<TDateTime()> teraz; // velmo::now by default
        // The name cache's vehicle name and id of a serial number.
        std::function<QString(std::int32_t sn)> nazwaPojazdu;
        std::function<std::int32_t(std::int32_t sn)> idPojazdu;
        // The current-state entry of a vehicle id (none when it has none).
        std::function<const TStanPojazdu *(std::int32_t id)> stanPojazdu;
        // Whether the vehicle's terminal takes the formatted form (its device setting).
        std::function<bool(std::int32_t sn)> formatowany;
        // QLDTListaDokumentow (SN, OD, answer lines) and BinTransPlikTemp (file, location,
        // bytes): the server access's by default.
        std::function<int(std::int32_t sn, TDateTime od, QList<QByteArray> &lista)> listaDokumentow;
        std::function<int(const QByteArray &plik, int lokalizacja, QByteArray &dane)> pobierzPlik;
        // The records of the table go to its file: one appended, or the whole table saved.
        // The table's own operations by default.
        std::function<bool(const TRekBXML_KomRQ1 &)> dopisz;
        std::function<bool()> zapisz;
        // Signals of news: the sound, the attention mark of the window-bar button, the flash of
        // the program's taskbar button, and whether the program is the active application.
        std::function<void(const QString &plik)> odtworzDzwiek;
        std::function<void(bool)> uwagaPrzycisku;
        std::function<void()> migajProgramem;
        std::function<bool()> aplikacjaAktywna;
        QString folder; // the table's folder (the program's table folder when empty)
        bool wczytaj = true;
    };

    explicit TKomRQ2_PanelDane(TUslugi uslugi, QObject *parent = nullptr);
    ~TKomRQ2_PanelDane() override;

    TDateTime Teraz() const { return m_uslugi.teraz(); }

    // --- the table and the stamps ---
    TOBXML_KomRQ1 Tabela;
    TDateTime StempelCW = 0; // latest CM of the messages sent to terminals
    TDateTime StempelCO = 0; // latest CM of the messages from terminals
    // Each stamp raised to the latest CM of its direction among the table's records.
    void UstawStempleZTabeli();

    // --- the poll ---
    struct TWynikOdpytania
    {
        int status = 0;
        int uzyte = 0;          // blocks that passed the rules
        bool nowe = false;      // new messages came
        bool zmienione = false; // known messages changed
        bool rozmowa = false;   // the selected tab's conversation must be refreshed
        bool dokumenty = false; // documents of the selected vehicle came or went
    };
    // Each stamp held within now - 7 days .. now + 3 days.
    void OgraniczStemple();
    // One poll: the request with the stamps, then the answer merged (Scal).
    TWynikOdpytania Odpytaj();
    // The answer's blocks merged into the table, the tabs and the stamps; the table saved when
    // known messages changed.
    void Scal(const QByteArray &odpowiedz, TWynikOdpytania &wynik);
    // What follows a merge: the documents refreshed, the signals of news, the conversation
    // refreshed when it must be.
    void PoScaleniu(TWynikOdpytania &wynik);

    // --- documents ---
    static constexpr double kDniDokumentow = 2;
    // The documents of the selected vehicle's messages from the server's list, asked from two
    // days before its earliest message (or before now, when that is earlier). The lists of every
    // message are emptied first, once the list came: a list that failed changes nothing. True
    // when the number of documents of a message of the selected vehicle changed since the last
    // refresh.
    bool OdswiezDokumenty();
    // A document of a message as the conversation offers it: the server's file name, the name
    // shown, the store it is fetched from (1 documents from the terminal, 3 sent to it).
    struct TDokument
    {
        QString Plik;
        QString Nazwa;
        int Lokalizacja = 1;
    };
    std::vector<TDokument> DokumentyKomunikatu(const TRekBXML_KomRQ1 &k) const;
    // BinTransPlikTemp for "SN\file"; the status.
    int PobierzDokument(std::int32_t sn, const TDokument &d, QByteArray &dane) const;

    // --- the tabs ---
    std::vector<std::unique_ptr<TRekObslugaPojazdu>> Zakladki;
    TRekObslugaPojazdu *Wybrana = nullptr;
    int PierwszaWidoczna = 0;
    bool Nieaktywny = false;      // the panel window is not the active one
    bool DodawanieWielu = false;  // the picker's vehicles are being added: the map is left alone
    bool PokazPojazdZNowa = true; // the options' "Pokaż pojazd z nową wiadomością"

    int IndeksZakladki(const TRekObslugaPojazdu *z) const;
    TRekObslugaPojazdu *ZakladkaSN(std::int32_t sn) const;
    bool CzyNieprzeczytane() const;

    enum class TCel { Brak, Dodaj, Lewo, Prawo, Zakladka, Zamknij };
    struct TTrafienie
    {
        TCel cel = TCel::Brak;
        int indeks = -1; // the tab for Zakladka and Zamknij
    };
    // What a point of the strip of the given width holds: a position past the last tab counts as
    // the add button; nothing outside the strip.
    TTrafienie Trafienie(int x, int szerokoscPaska) const;
    // A mouse release on the strip.
    void KliknietoPasek(int x, int szerokoscPaska);
    void StrzalkaLewo();
    void StrzalkaPrawo(int szerokoscPaska);
    // False for the only tab, which stays.
    bool UsunZakladke(int indeks);
    void WybierzZakladke(TRekObslugaPojazdu *z);
    // The tab of the vehicle selected: an existing one, else the first free tab reused, else a
    // new one at the end.
    void WybierzPojazd(std::int32_t sn);
    // The tab's vehicle fields for a serial number (name, state entry, no contact yet).
    void UstawPojazd(TRekObslugaPojazdu &z, std::int32_t sn) const;
    const TStanPojazdu *StanZakladki(const TRekObslugaPojazdu &z) const;

    // --- the conversation ---
    // The table's messages of the selected tab's vehicle at most 7 days old that it does not
    // show yet join its shown messages; true when any did.
    bool UzupelnijRozmowe();
    KomRQ2::TUkladRozmowy Uklad;
    // A message's text put back into the editor: "|" becomes a line break for a vehicle with
    // the formatted form, ";" otherwise.
    QString TekstDoEdytora(const TRekBXML_KomRQ1 &k) const;
    bool Formatowany(std::int32_t sn) const;

    // --- attachments (sent with the next message) ---
    QStringList Zalaczniki;

    // --- the 500 ms timer ---
    struct TKrokZegara
    {
        bool pasek = false;   // the strip is to be redrawn (unread tabs blink)
        bool kontakt = false; // lKontaktPoj gets `kontaktTekst`
        QString kontaktTekst;
        bool panel = false; // lPanel gets "OK" (panelOK) or "BRAK"
        bool panelOK = false;
        bool odliczanie = false; // the refresh button shows `odswiezTekst`
        QString odswiezTekst;
        bool odpytano = false;
        TWynikOdpytania odpytanie;
    };
    TKrokZegara KrokZegara();
    int LicznikPolsekund = 0;
    int LicznikStatusu = 0;
    int Odliczanie = kPierwszeOdliczanie;
    // "?" for no contact, else the time since it in the short form.
    QString TekstKontaktu(TDateTime ostatni) const;

    // --- the window's parts ---
    std::function<void(bool zTlem)> OdswiezPasek;
    std::function<void()> OdswiezRozmowe; // the selected tab's conversation anew
    std::function<void()> WybierzPojazdy; // the vehicle picker
    std::function<void(std::int32_t idPojazdu)> PokazNaMapie; // the attached map follows it

private:
    void rysujPasek(bool zTlem);
    TUslugi m_uslugi;
};

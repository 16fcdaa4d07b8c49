#pragma once

#include "core/DateTime.h"
#include "core/StartupSequence.h"
#include "server/ListaPojazdow.h"
#include "server/XMLDataRAW.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

class TODostepXML;

// A vehicle as the whole program sees it after a login: the server's descriptor joined with this
// workstation's own settings and description. Texts stay cp1250 bytes cut to their capacities.
struct TRekWBPojazd
{
    std::int32_t Id = 0;
    std::int32_t SN = 0;
    QByteArray Kod;         // 4
    QByteArray Nazwa;       // 40
    QByteArray Marka;       // 40
    QByteArray Model;       // 40
    QByteArray Typ;         // 40
    std::int32_t TypSilnika = 0;
    QByteArray Kolor;       // 40
    QByteArray Rejestracja; // 40
    std::int32_t IKHI = 0, IKLO = 0;       // icon words
    std::array<std::int32_t, 4> Kategorie{}; // category ids of groups 1..4, -1 for none
    // device words, in the descriptor's order of the record
    std::int32_t KST6 = 0, KST11 = 0, KSY2 = 0, KSY10 = 0, KSY11 = 0, KSY12 = 0, KSY21 = 0;
    std::int32_t KSY26 = 0, KSY27 = 0, KSY30 = 0, KSY31 = 0, KSY32 = 0, KSY33 = 0, KSY34 = 0;
    std::int32_t KSY38 = 0, KSY7 = 0, TTR = 0, K3EX = 0, KKM = 0, BIT1 = 0, TP1 = 0, OBRSZ = 0;
    TNazwyWejscUrz Konfiguracja; // the input names of the device
    std::array<std::uint8_t, 4> PozycjeInformacji{}; // ZP1..ZP4 of the local settings
    std::int32_t BityAlarmowWejsc = 0;               // ALW of the local settings
    QString TelefonKierowcy;                         // TK1 of the local settings
    std::array<std::uint8_t, 48> Liczniki{};         // the counters record (SN at 0)
    std::int32_t Identyfikator = 0;                  // I_IT of the description

    // The three counters of the counters block (offsets 4, 16 and 32).
    static constexpr std::array<std::size_t, 3> kOffsetyLicznikow{4, 16, 32};
    std::int32_t Licznik(int i) const;
    void UstawLicznik(int i, std::int32_t value);

    QString NazwaTekst() const;       // the name as text
    QString RejestracjaTekst() const; // the registration as text
};

// A vehicle category: its id is its position in the category list of one build.
struct TRekKategoria
{
    std::int32_t Id = 0;
    QByteArray Nazwa; // 40
    std::int32_t Grupa = 0; // 1..4
};

// A field of a generic row handed to the vehicle pickers.
class TPolemdb
{
public:
    explicit TPolemdb(QString nazwa) : m_nazwa(std::move(nazwa)) {}
    const QString &Nazwa() const { return m_nazwa; }
    void Ustaw(std::int32_t value) { m_wartosc = QString::number(value); }
    void Ustaw(const QString &value) { m_wartosc = value; }
    QString Tekst() const { return m_wartosc; }
    std::int32_t Liczba() const; // 0 when unreadable

private:
    QString m_nazwa;
    QString m_wartosc;
};

// A generic row: a list of named fields (names compared without regard to letter case).
class TPolamdb
{
public:
    TPolemdb &DodajPole(const QString &nazwa);
    TPolemdb *Pole(const QString &nazwa);
    const TPolemdb *Pole(const QString &nazwa) const;
    QString Tekst(const QString &nazwa) const;   // empty for a missing field
    std::int32_t Liczba(const QString &nazwa) const; // 0 for a missing field
    void Wyczysc() { m_pola.clear(); }
    int LiczbaPol() const { return static_cast<int>(m_pola.size()); }

private:
    std::vector<std::unique_ptr<TPolemdb>> m_pola;
};
using TListaKategorii = std::vector<std::unique_ptr<TPolamdb>>;

// The reason texts of a failed login of the vehicle base, by status.
namespace WarstwaBaz {
QString PowodNiepowodzenia(int status);
} // namespace WarstwaBaz

// The vehicle base: turns a login into the vehicles the program works with and answers the
// lookups of the whole program (by id, serial number and registration in constant time, the
// categories, the display groups). One instance, `OWarstwaBaz`, the fourth object of the start-up
// list. GUI thread only; a rebuild happens only inside Zaloguj.
class TOWarstwaBaz : public QObject, public velmo::StartupObject
{
    Q_OBJECT
public:
    static constexpr std::int32_t kRozmiarTabeliId = 20000;

    explicit TOWarstwaBaz(QObject *parent = nullptr);
    ~TOWarstwaBaz() override;

    void creationHandler() override { DataModuleCreate(); }
    void DataModuleCreate();
    void DataModuleDestroy();

    // --- the login orchestration -------------------------------------------------------------
    // The prompted login (when the template's login is "logowanie"), the login (by port
    // rotation or plainly), the vehicle list and the build of the base with the joined local
    // tables. True when the base is ready; otherwise `powod` holds the reason to show (possibly
    // empty) and `status` the server-access status. The server access is ODostepXML unless given.
    bool Zaloguj(QString &powod, int *status = nullptr, TODostepXML *dostep = nullptr);
    // The same as one result.
    struct TWynikLogowania
    {
        bool ok = false;
        int status = 0;
        QString powod;
    };
    TWynikLogowania ZalogujIWczytaj(TODostepXML *dostep = nullptr);

    // The start window of the program is hidden while the login dialog shows and while the failed
    // login's message shows; the main window installs this (false = hide, true = show again).
    std::function<void(bool widoczne)> OknoStartowe;
    // Asked when a prompted login failed (the program then ends); defaults to leaving the loop.
    std::function<void()> ZakonczAplikacje;
    // How long the login waits for a vehicle-list request of the polling thread to end.
    int CzekanieNaListeMs = 10000;

    // Builds the base from the descriptors and display groups of the server access (the part of
    // Zaloguj after a successful list); tests and the main window's reconnect call it directly.
    void ZbudujBaze(const std::vector<TRekPojazdSerwera> &opisy,
                    const std::vector<TRekGrupaKart> &grupy, bool listaZPamieci);

    // --- lookups (const; none/0/false for unknown values, never throwing) ----------------------
    const TRekWBPojazd *PojazdWgId(std::int32_t id) const;
    const TRekWBPojazd *PojazdWgSN(std::int32_t sn) const;
    // The four information positions (ZP1..ZP4) of the vehicle of the id, as the vehicle editor's
    // information-field dialog sets them for other vehicles; nothing for an unknown id.
    void UstawPozycjeInformacji(std::int32_t id, const std::array<std::uint8_t, 4> &pola);
    // The service-interval and impact-sensor words (KSY27, KSY26) of the vehicle of the SN, as
    // "Parametry" writes them after the server took both; nothing for an unknown SN.
    void UstawSlowaParametrow(std::int32_t sn, std::int32_t ksy26, std::int32_t ksy27);
    bool CzyJestPojazdSN(std::int32_t sn) const { return PojazdWgSN(sn) != nullptr; }
    // The first vehicle whose registration holds the text, blanks ignored and letters compared
    // in upper case; none for an empty text (a linear scan).
    const TRekWBPojazd *PojazdWgRejestracji(const QString &text) const;
    // The serial number of the last vehicle of the id in list order; 0 when none.
    std::int32_t SNPojazdu(std::int32_t id) const;
    std::int32_t IdPojazdu(std::int32_t sn) const; // 0 when none
    bool KopiujPojazd(std::int32_t id, TRekWBPojazd &out) const;
    struct TOpisPojazdu
    {
        QByteArray Nazwa;       // 40
        QByteArray Marka;       // 20
        QByteArray Rejestracja; // 20
        QByteArray Kolor;       // 20
    };
    bool KopiujOpisPojazdu(std::int32_t id, TOpisPojazdu &out) const;

    const std::vector<std::unique_ptr<TRekWBPojazd>> &Pojazdy() const { return m_pojazdy; }
    int LiczbaPojazdow() const { return static_cast<int>(m_pojazdy.size()); }
    const TRekWBPojazd *Pojazd(int i) const { return m_pojazdy[static_cast<std::size_t>(i)].get(); }

    // --- categories ---------------------------------------------------------------------------
    std::int32_t IdKategorii(const QByteArray &nazwa, std::int32_t grupa);
    const std::vector<TRekKategoria> &Kategorie() const { return m_kategorie; }
    const TRekKategoria *Kategoria(std::int32_t id) const; // none outside the list
    QString NazwaKategorii(std::int32_t id) const;          // empty outside the list
    // Rows KS_ID, KS_NAZWA, KS_COL of the categories of a group (0 = all), in list order.
    TListaKategorii ListaKategorii(std::int32_t grupa) const;
    static void ZwolnijListeKategorii(TListaKategorii &lista) { lista.clear(); }

    // --- display groups -----------------------------------------------------------------------
    const TRekGrupaKart *GrupaKart(std::int32_t keid) const;
    QByteArray EtykietaGrupy(const TRekGrupaKart &grupa, int pozycja) const;
    QByteArray RozwinWartosciZEtykietami(std::int32_t keid, const QByteArray &wartosc) const;
    const std::vector<TRekGrupaKart> &GrupyKartBazy() const { return m_grupy; }

    // --- counters -----------------------------------------------------------------------------
    // Fetches the counters records (GetRAWLicznikiPoj) and copies them into the vehicles, scaled
    // by bits 16..23 of KSY10 in percent and raised by KKM. Tests inject the fetch.
    using PobieranieLicznikow = std::function<int(std::vector<TRekLicznikiPojazdu> &)>;
    void UstawPobieranieLicznikow(PobieranieLicznikow f) { m_pobierzLiczniki = std::move(f); }
    void OdswiezLiczniki();
    // Copies counters records into the vehicles (the part of OdswiezLiczniki after the fetch).
    void ZastosujLiczniki(const std::vector<TRekLicznikiPojazdu> &rekordy);
    TDateTime CzasLicznikow = 0;

    bool BazaGotowa = false;

    // --- saved routes of the single-item picker -----------------------------------------------
    bool ZapisanaTrasa(std::int32_t idTrasy, QString &nazwa, std::int32_t &idPojazdu,
                       TDateTime &od, TDateTime &do_) const;
    void UsunZapisanaTrase(std::int32_t idTrasy) const;

Q_SIGNALS:
    // The base was rebuilt (after every successful login).
    void bazaZbudowana();

private:
    void zwolnij();
    void dolaczTabeleLokalne(bool listaZPamieci);

    std::vector<std::unique_ptr<TRekWBPojazd>> m_pojazdy;
    std::vector<TRekWBPojazd *> m_tabelaId; // slot n-1 = vehicle id n for 1..20000
    std::unordered_map<std::int32_t, TRekWBPojazd *> m_indeksId; // ids outside the table
    std::unordered_map<std::int32_t, TRekWBPojazd *> m_indeksSN;
    std::vector<TRekKategoria> m_kategorie;
    std::vector<TRekGrupaKart> m_grupy;
    std::unordered_map<std::int32_t, std::size_t> m_indeksGrup;
    PobieranieLicznikow m_pobierzLiczniki;
};

extern TOWarstwaBaz *OWarstwaBaz;

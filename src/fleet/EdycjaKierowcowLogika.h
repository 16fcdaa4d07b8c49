#pragma once

#include "core/DateTime.h"
#include "core/TColor.h"
#include "tables/BXML_Kierowcy.h"

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <random>
#include <utility>
#include <vector>

// The fields of the drivers editor as its controls hold them: texts as typed, the two types as
// their list positions, the active period as date-times (-1: no date) and the cost rates as typed.
struct TPolaKierowcy
{
    QString Nazwa, Nazwisko, Telefon;
    std::array<QString, 5> Opisy;
    int TypId = 0, TypKierowcy = 0;
    TDateTime AktOd = -1, AktDo = -1;
    std::array<QString, 3> Koszty{QStringLiteral("0"), QStringLiteral("0"), QStringLiteral("0")};
};

// A driver's login of the mobile application as the server reads it back.
struct TLoginKierowcy
{
    std::int32_t Id = 0;
    QString Login, Imie, Nazwisko, Haslo;
};

// The server commands of the editor that are not the table's own exchange. By default the helper
// commands of the server access; tests answer them themselves.
struct TKierowcySerwer
{
    std::function<int(std::int32_t xid)> UsunLogin;
    std::function<int(std::int32_t id)> UsunZKierTacho;
    std::function<int(std::int32_t xid, TLoginKierowcy &out)> OdczytajLogin;
    std::function<int(std::int32_t id, std::int32_t xid, const QString &login, const QString &haslo,
                      const QString &imie, const QString &nazwisko)>
            ZapiszLogin;
    static TKierowcySerwer zSerwera();
};

// What "Kierowcy" does with its own drivers table, without its widgets: the repair and the merge
// with the server's drivers, the grid's order and colours, the commit of the fields into the
// current record, adding and deleting drivers (with the repeated confirmation before a server
// delete), the exchange with the server, the name conversion, the transfer of one driver's data
// onto another, the CSV description import, the vehicle list and the mobile-application login.
// Questions and messages go through the user-interface service.
class TEdycjaKierowcowLogika
{
public:
    // `folderTabel`: the folder of the drivers table (empty: the global state's). The table is
    // loaded with its repair and every record without a server id is given a local one.
    explicit TEdycjaKierowcowLogika(const QString &folderTabel = QString());

    TOBXML_Kierowcy &Tabela() { return *m_tabela; }
    int LiczbaKierowcow() const { return m_tabela->LiczbaRekordow(); }
    TRekKierowcy *Kierowca(int i) const;
    int Pozycja(const TRekKierowcy *r) const;

    // Showing: the drivers the server knows merged in (nothing saved), then the sort.
    void Pokaz();
    // 0 identifier, 1 first name then surname, 2 surname (texts in byte order).
    int KolumnaSortowania = 1;
    void Sortuj();
    void UstawKolumneSortowania(int kolumna);

    // Synchronisation state of a record and its label and row colour.
    static QString OpisStanu(const TRekKierowcy &r);
    static velmo::TColor KolorWiersza(const TRekKierowcy &r);

    static TPolaKierowcy PolaZRekordu(const TRekKierowcy *r);
    // The fields copied into the record (texts cut to their widths, the modification stamp set to
    // now) when any of them differs from what the record holds; true when they were.
    static bool PrzejmijPola(TRekKierowcy &r, const TPolaKierowcy &pola);
    // A cost text typed with "," or "." as hundredths, and hundredths as the field shows them.
    static std::int32_t KosztNaSetne(const QString &tekst);
    static QString SetneNaKoszt(std::int32_t setne);

    // "Dodaj" after "Wprowadź kierowcę" gave `identyfikator`: the new placeholder driver, or
    // nothing after the refusing message.
    TRekKierowcy *Dodaj(const QString &identyfikator);

    // "Usuń" of a driver (after the usual question), with the server and tachograph-list steps;
    // false when the first question was answered No.
    bool Usun(TRekKierowcy *r);
    // The repeated confirmation before a server delete: true when it passed.
    bool PotwierdzUsuniecieZSerwera();
    // The random source of the confirmation: a number 0..bound-1. By default the editor's own
    // generator, seeded from the system unless UstawZiarno fixes it.
    std::function<int(int bound)> Losuj;
    void UstawZiarno(std::uint32_t ziarno) { m_generator.seed(ziarno); }

    // "Zastosuj": the table saved without placeholders and the program-wide table reloaded.
    bool Zastosuj();
    // "Eksport na serwer" (every record); the status, 0 when refused before sending.
    int Eksport();
    // "Import z serwera"; on any failure the table is as before. The status.
    int Import(bool usunNieobecne);

    // "Konwersja nazw kierowców" over every driver without a surname.
    struct TPodzialNazwy
    {
        QString A, B, Reszta;
    };
    static TPodzialNazwy PodzielNazwe(const QString &nazwa);
    static void Konwertuj(TOBXML_Kierowcy &tabela, bool nazwiskoImie);

    // "Przypisz dane innego kierowcy": the chosen driver's data onto `biezacy`; false when nothing
    // was done (none chosen, unknown, the same driver).
    bool Przypisz(TRekKierowcy &biezacy, std::int32_t wybrany);

    // The CSV description import: "Opis3:" of the matched drivers; the table saved.
    struct TWynikCSV
    {
        int Wszystkich = 0, Zaimportowanych = 0;
        QStringList Niezaimportowane;
        bool Zapisano = false;
        QStringList Podsumowanie() const;
    };
    TWynikCSV ImportujOpisy(const QStringList &linie);
    // A name as the CSV match compares it: upper case, the Polish letters plain.
    static QByteArray NormalizujNazwe(const QString &nazwa);

    // "Lista pojazdów": one line per vehicle the driver's card was seen in, sorted.
    QStringList ListaPojazdow(const TRekKierowcy &r);
    std::function<void()> OdswiezKierTacho;
    std::function<std::vector<std::pair<std::int32_t, QString>>(std::int32_t idKierowcy)>
            PozycjeKTCH;
    std::function<QString(std::int32_t idPojazdu)> NazwaPojazdu;

    // "Login i hasło dla aplikacji zdalnej" for a driver with a server id: true when the server
    // took the new login (the record then holds it and is marked changed).
    bool LoginIHaslo(TRekKierowcy &r);
    // The login dialog in driver mode, preset with the two texts: what was confirmed, nothing on
    // cancel.
    std::function<std::optional<std::pair<QString, QString>>(const QString &login,
                                                             const QString &haslo)>
            PodajLogin;

    TKierowcySerwer Serwer;
    // Whether "Eksport na serwer" may send (the automatic update of the drivers table is on).
    std::function<bool()> AutoAktualizacja;
    // Makes the program-wide drivers table load the saved file again.
    std::function<void()> PrzeladujWspolna;
    // The cached list of available vehicles, deleted with a driver's tachograph assignment.
    QString PlikListyPojazdow;

private:
    TRekKierowcy *wgId(std::int32_t id) const;
    void usunLokalnie(TRekKierowcy *r);

    std::unique_ptr<TOBXML_Kierowcy> m_tabela;
    std::mt19937 m_generator;
};

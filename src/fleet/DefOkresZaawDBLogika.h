#pragma once

#include "core/TColor.h"
#include "reporting/vehicleoperation/DefOkresZaawLogika.h"
#include "tables/BXML_OkresyZ.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <array>
#include <cstdint>
#include <functional>
#include <vector>

// One item of the period being edited: its name, colours and hour ranges as the stored bytes
// (pairs of first and last slot, 255 ends the list; the first 39 bytes are kept).
struct TPozycjaOkresuDB
{
    static constexpr int kBajty = 40, kZapisane = 39, kPary = 19;
    QString Nazwa;
    velmo::TColor KolorTla = velmo::kKolorBialy;
    velmo::TColor KolorTekstu = 0;
    std::array<std::uint8_t, kBajty> Zakresy{};

    TPozycjaOkresuDB()
    {
        Zakresy.fill(0);
        Zakresy[0] = 255;
    }
};

// One row of "Lista przypisań okresów pojazdom": a vehicle of the base and its period.
struct TPrzypisanieOkresu
{
    std::int32_t IdPojazdu = 0, SN = 0;
    QString NazwaPojazdu;
    std::int32_t IdOkresu = 0; // 0: none
    QString NazwaOkresu;
    bool Zmieniony = false;
};

struct TListaPrzypisanOkresow
{
    std::vector<TPrzypisanieOkresu> Wiersze;              // sorted by vehicle name
    std::vector<std::pair<std::int32_t, QString>> Okresy; // sorted by name
};

// A vehicle of the vehicle base as the period editor needs it.
struct TPojazdOkresuDB
{
    std::int32_t Id = 0, SN = 0;
    QString Nazwa;
};

// "Okresy zaawansowane" of the account: the periods of OkresyZ.xml kept on the fleet server,
// their items painted onto the week's 168 hour slots (the grid and the rectangle painting are
// the workstation periods' own, `Siatka`), their vehicles, and the sending of definitions and
// assignments. The window holds the controls and asks the user; this class does the rest.
class TDefOkresZaawDBLogika
{
public:
    static constexpr int kGodzin = TDefOkresZaawLogika::kGodzin;
    static constexpr int kOstatniSlot = kGodzin - 1;
    static constexpr int kDlugoscNazwy = 40;
    static inline const QString kPytaniePonow = QStringLiteral(
            "Wystąpił problem z uaktualnieniem danych na serwerze.\rCzy spróbować ponownie?");
    static inline const QString kPytanieImport = QStringLiteral(
            "Import usunie wszystkie obecnie istniejące okresy w terminalu.\rCzy kontynuować?");

    // The four server commands (the status; the download true on 200), replaceable by tests.
    struct TPolecenia
    {
        std::function<int(const QList<QByteArray> &)> Synchronizuj;
        std::function<int(const QList<QByteArray> &)> SynchronizujPojazdy;
        std::function<int(std::int32_t)> Usun;
        std::function<bool(QByteArray &)> Pobierz;
    };

    explicit TDefOkresZaawDBLogika(const QString &folder = QString());

    TOBXML_OkresyZ Tabela;      // this window's own instance of OkresyZ.xml
    TDefOkresZaawLogika Siatka; // the week grid; its `Okresy` mirror `Pozycje` for the painting
    TPolecenia Polecenia;
    std::function<std::vector<TPojazdOkresuDB>()> PojazdyBazy; // the vehicle base, in its order

    std::int32_t BiezaceId = -1;
    QString Nazwa; // what the name edit shows
    std::vector<TPozycjaOkresuDB> Pozycje;
    bool KontrolkiAktywne = false; // grid, items and the buttons of a current period
    bool ZastosujAktywny = true;

    // --- the hour ranges ---
    static std::array<std::uint8_t, TPozycjaOkresuDB::kBajty> ZakresyZPOG(QByteArrayView pog);
    static QByteArray POGZZakresow(const std::array<std::uint8_t, TPozycjaOkresuDB::kBajty> &z);
    static void DopiszBajt(std::array<std::uint8_t, TPozycjaOkresuDB::kBajty> &z,
                           std::uint8_t bajt);
    // The items onto the slots (emptied first) and the slots back into the items' ranges.
    static void PozycjeNaSiatke(const std::vector<TPozycjaOkresuDB> &pozycje,
                                std::array<TRekGodzinaOkresu, kGodzin> &godziny);
    static void SiatkaNaPozycje(const std::array<TRekGodzinaOkresu, kGodzin> &godziny,
                                std::vector<TPozycjaOkresuDB> &pozycje);
    void PozycjeNaSiatke() { PozycjeNaSiatke(Pozycje, Siatka.Godziny); }
    void SiatkaNaPozycje() { SiatkaNaPozycje(Siatka.Godziny, Pozycje); }

    // --- opening and the current period ---
    void Otworz();         // the table read into the private instance
    void StanPoczatkowy(); // no period current, grid and items empty
    void WybierzOkres(std::int32_t id);
    void WczytajOkres();
    std::vector<std::pair<std::int32_t, QString>> ListaOkresow() const; // table order

    // --- items (after the parameters dialog's OK) ---
    void Dodaj(const QString &nazwa, velmo::TColor tlo, velmo::TColor tekst);
    void Edytuj(int indeks, const QString &nazwa, velmo::TColor tlo, velmo::TColor tekst);
    bool UsunPozycje(int indeks); // asks the default confirmation
    void Czysc();
    void PoMalowaniu() { ZastosujAktywny = true; }

    // --- periods ---
    void Nowy(const QString &nazwa);
    void ZmienNazwe(const QString &nazwa);
    bool UsunOkres();   // asks the default confirmation
    void ZapiszOkres(); // "Zastosuj"
    bool WyslijOkres();

    // --- vehicles ---
    // The current period's vehicles as vehicle ids (for the picker's pre-selection).
    std::vector<std::int32_t> PojazdyOkresu() const;
    // The picker's answer: the selected vehicle ids (the pre-selection when cancelled).
    void PrzypiszPojazdy(const std::vector<std::int32_t> &wybrane);
    void UsunPojazdomOkres(const std::vector<std::int32_t> &wybrane);
    TListaPrzypisanOkresow ListaPrzypisan() const;
    void PrzyjmijListePrzypisan(const TListaPrzypisanOkresow &lista);
    bool WyslijPrzypisania(std::int32_t id);
    QList<QByteArray> TekstPrzypisan(std::int32_t id) const;

    // --- the whole table ---
    bool Importuj();         // asks first; true when the server's periods replaced the local
    void UaktualnijCalosc(); // asks first; tells the outcome

private:
    void odswiezSiatke(); // the painting's mirror of the items
    bool zPonowieniem(const std::function<int()> &wyslij);
    std::int32_t snPojazdu(std::int32_t id) const;
    std::int32_t idPojazdu(std::int32_t sn) const;
    QString m_folder;
};

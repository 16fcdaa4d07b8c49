#pragma once

#include "planning/PlanyTras_DefCheckpointLogika.h"
#include "tables/BXML_PlanyTras.h"

#include <QString>
#include <QStringList>

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class TOObszaryPomoce;

// One checkpoint of the editor's working list, with what the grid and the map show of it.
struct TRekCheckpointEdycji
{
    TRekBXML_Checkpoint Checkpoint;
    QString NazwaObszaru;              // 40
    bool PrzyjazdKoliduje = false;     // the arrival is earlier than the previous departure
    bool WyjazdKoliduje = false;       // the departure is later than the next arrival
    double SrodekDl = 0, SrodekSz = 0; // the area's centre in degrees; 0 and 0 unknown
};

// The logic of "Edycja planu trasy": one plan of its own plan table at a time, edited in a working
// list that reaches the plan record only through "Zastosuj"; the plan choice, new plans, deletion,
// export and import with the calendar following every renumbering. The window holds the controls
// and the dialogs, which it hands in through the hooks; tests drive this class directly.
class TPlanyTras_DefLogika
{
public:
    static constexpr int kNazwa = 40;
    static constexpr velmo::TColor kTloDniaNieparzystego = velmo::kolorRGB(235, 231, 220);
    static constexpr velmo::TColor kTloDniaParzystego = velmo::kolorRGB(255, 251, 240);
    static constexpr velmo::TColor kKolorStanu = velmo::kolorRGB(207, 227, 247);
    static inline const QString kPytanieRodzaj = QStringLiteral(
            "Zmiana rodzaju planu spowoduje usunięcie przydzielonych baz. Kontynuować?");

    // What the window shows instead of the logic: each dialog, shown modally.
    struct THaki
    {
        // "Podaj nazwę planu" (at most 40 characters): the text when confirmed
        std::function<std::optional<QString>(const QString &caption, int maxLength)> zapytajTekst;
        // "Wybierz" over the lines: the chosen line, -1 when nothing was chosen
        std::function<int(const QStringList &lines)> wybierzZListy;
        // the checkpoint dialog of the logic's kind, prepared: true after "OK"
        std::function<bool(TPlanyTras_DefCheckpointLogika &)> dialogCheckpointu;
        // the area picker, multiple choice of server ids, areas and zones: true after "OK"
        std::function<bool(std::vector<std::int32_t> &serverIds)> wybierzObszary;
        // the colour dialog starting with a colour
        std::function<std::optional<velmo::TColor>(velmo::TColor)> wybierzKolor;
        std::function<QString(std::int32_t serverId)> nazwaObszaru;
        std::function<QString(std::int32_t sn)> nazwaPojazdu;
        // the prepared areas of the centres (the shared area table by default)
        std::function<std::unique_ptr<TOObszaryPomoce>()> obszaryPomoce;
    };

    // `folder`: the table folder (the global state's by default).
    explicit TPlanyTras_DefLogika(const QString &folder = QString(), THaki haki = {});
    ~TPlanyTras_DefLogika();

    THaki Haki;
    std::int32_t IdPlanu = 0;
    bool TylkoPodglad = false;
    TOBXML_PlanyTras Tabela;
    std::vector<TRekCheckpointEdycji> Checkpointy;
    velmo::TColor KolorTla = TOBXML_PlanyTras::kKolorBezTla, KolorNapisu = 0;
    std::array<QStringList, 3> HistoriaOpisow;
    bool BlokadaZmianyRodzaju = false;

    // the controls' state
    QString Nazwa;          // Edit1
    bool BezCzasow = false; // cbWTK
    QString IloscDni;       // eIlDni
    bool ZastosujWlaczony = false;
    bool PrzyciskiPlanuWlaczone = false; // insert, add, remove checkpoint, remove plan (and map)
    QString StanSynchronizacji;
    velmo::TColor KolorStanuSynchronizacji = kKolorStanu;
    int SzerokoscKol1 = 160, SzerokoscKol2 = 160;

    QString Tytul() const { return QStringLiteral("Edycja planu trasy"); }

    // FormShow: the plan loaded.
    void Pokaz();
    void WczytajPlan();
    // Name, text and background colour of a plan (empty, 0 and white when there is none).
    void DanePlanu(std::int32_t xid, QString &nazwa, velmo::TColor &napis,
                   velmo::TColor &tlo) const;
    TRekBXML_PlanTras *Plan() const { return Tabela.PlanWgXID(IdPlanu); }
    std::int32_t PierwszyPlan() const;
    void ZbierzHistorieOpisow();
    void OznaczKolizje();
    int LiczbaWierszy() const { return std::max<int>(int(Checkpointy.size()) + 1, 2); }
    void PokazStanSynchronizacji();

    // edits of the controls
    void ZmienionoNazwe(const QString &text);
    void ZmienionoIloscDni(const QString &text);
    // The kind box clicked into the state `zaznaczony`; false when it was switched back.
    bool ZmienRodzaj(bool zaznaczony);
    void WybierzKolorTla();
    void WybierzKolorNapisu();
    bool DodajCheckpointyWlaczony() const { return BezCzasow && !TylkoPodglad; }

    // "Zastosuj"
    void ZapiszPlan();
    // applies pending changes first, as the actions that leave the plan do
    void ZastosujOczekujace();
    // "Zamknij" (before the window closes); "Anuluj" does nothing here.
    void Zamknij();

    // New plan: its XID, 0 when none was made.
    std::int32_t NowyPlan();
    void PrzyciskNowyPlan();
    void WybierzPlan();
    void UsunPlan();
    void EksportNaSerwer();
    void ImportZSerwera();
    // After the synchronisation list: the shown plan renumbered by it is followed.
    void PoLiscieSynchronizacji();

    // checkpoint operations (nothing in read-only mode)
    void DodajCheckpoint(std::int32_t obszar);
    void WstawCheckpoint(std::int32_t poprzedniWyjazd, std::int32_t biezacyPrzyjazd,
                         std::int32_t obszar);
    void WstawCheckpointWTK(int pozycja, std::int32_t obszar);
    void EdytujCheckpoint(int pozycja);
    void UsunCheckpoint(int pozycja);
    // grid rows from 1
    void SasiedniCzasy(int wiersz, std::int32_t &poprzedniWyjazd,
                       std::int32_t &biezacyPrzyjazd) const;
    void PrzyciskWstawCheckpoint(int wiersz);
    void PrzyciskUsunCheckpoint(int wiersz);
    void DodajCheckpointy();
    void WyznaczSrodkiObszarow(std::int32_t obszar);

    // the grid: row 0 the header
    struct TKomorka
    {
        QStringList linie; // one line is drawn 8 pixels down, two at 1 and 15
        bool czerwona = false;
        velmo::TColor tlo = kTloDniaParzystego;
    };
    QString Naglowek(int kolumna) const;
    TKomorka Komorka(int kolumna, int wiersz) const;

private:
    QString nazwaObszaru(std::int32_t id) const;
    void listaZmieniona();
    void wstawWgPrzyjazdu(TRekCheckpointEdycji item);
    TRekCheckpointEdycji nowyElement(const TRekBXML_Checkpoint &c) const;
    std::unique_ptr<TPlanyTras_DefCheckpointLogika> dialog() const;
    bool pokaz(TPlanyTras_DefCheckpointLogika &d);
    QString folder() const;
    void ustawSzerokosci();
};

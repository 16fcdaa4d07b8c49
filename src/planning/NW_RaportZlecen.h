#pragma once
// The "Wyznacz" chain of the orders report: the order files of every day of the period are
// downloaded from "Zlecenia" and read, then the server's result files from "ZleceniaRaporty" and
// read over the rows. Headless; the window (planning/ui/NW_RaportZlecen.h) holds the controls,
// calls Wyznacz and shows the rows when NaZmianieDanych tells it to.

#include "core/DateTime.h"
#include "orders/NW_RaportZlecenDane.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

class TNW_SynchroFileGetter;
class TOProgressBar;

// What the chain moves on the step bar. The window gives the shared step-bar window through
// TPostepRaportuZlecenPasek; tests give their own.
class IPostepRaportuZlecen
{
public:
    virtual ~IPostepRaportuZlecen() = default;
    virtual void UstawLiczbeEtapow(int etapy) = 0;
    virtual void UstawLiczbeKrokow(int kroki) = 0;
    virtual void UstawOpis(const QString &opis) = 0;
    virtual void Pokaz() = 0;
    virtual void Ukryj() = 0;
    virtual void Krok() = 0;
    // "Anuluj" was pressed since the bar was last shown
    virtual bool Anulowany() const = 0;
    // While a reading runs: files done of all (the bar may be hidden then).
    virtual void Czytanie(int zrobione, int wszystkie) = 0;
};

// The chain's step bar on a TOProgressBar (not owned; it outlives the chain).
class TPostepRaportuZlecenPasek : public IPostepRaportuZlecen
{
public:
    explicit TPostepRaportuZlecenPasek(TOProgressBar *pasek);
    void UstawLiczbeEtapow(int etapy) override;
    void UstawLiczbeKrokow(int kroki) override;
    void UstawOpis(const QString &opis) override;
    void Pokaz() override;
    void Ukryj() override;
    void Krok() override;
    bool Anulowany() const override;
    // Moves the bar within the current stage when it is shown.
    void Czytanie(int zrobione, int wszystkie) override;

private:
    TOProgressBar *m_pasek;
};

class TNW_RaportZlecenLogika : public QObject
{
public:
    explicit TNW_RaportZlecenLogika(QObject *parent = nullptr);
    // Destroyed during a download, the chain stops its getter and no callback runs any more.
    ~TNW_RaportZlecenLogika() override;

    enum class Faza {
        Bezczynny,
        PobieranieZlecen,
        CzytanieZlecen,
        PobieranieWynikow,
        CzytanieWynikow
    };

    // The step bar (not owned); without one the chain runs all the same.
    void UstawPostep(IPostepRaportuZlecen *postep) { m_postep = postep; }

    // The rows were replaced (after the first reading) or updated (after the second): the grids
    // read their data again.
    std::function<void()> NaZmianieDanych;
    // The chain ended: done, cancelled, or refused by the getter; busy is false already.
    std::function<void()> NaKoncu;

    // Whole days between the two dates (the days of the period are that + 1).
    static int LiczbaDni(TDateTime od, TDateTime do_);

    // "Wyznacz": false (nothing done) while busy; else busy and the chain starts with the download
    // of the order files of the days od..do_, returning at once. A cancel on the step bar ends the
    // chain when the running download finishes: during the first the previous rows stay, during
    // the second the rows of the first reading stay without the results.
    bool Wyznacz(TDateTime od, TDateTime do_);
    bool Zajety() const { return m_zajety; }
    Faza faza() const { return m_faza; }

    const std::vector<TCommisionRec> &Zlecenia() const { return m_dane.Zlecenia(); }
    // The reader, for its sources (vehicle base, names).
    TRaportZlecenDane &Dane() { return m_dane; }
    // How the two readings of the last chain went.
    const TRaportZlecenDane::TWynik &WynikZlecen() const { return m_wynikZlecen; }
    const TRaportZlecenDane::TWynik &WynikWynikow() const { return m_wynikWynikow; }

private:
    void poPobraniuZlecen();
    void poPobraniuWynikow();
    void czytajKawalek();
    void zakoncz();

    std::unique_ptr<TNW_SynchroFileGetter> m_getter;
    IPostepRaportuZlecen *m_postep = nullptr;
    TRaportZlecenDane m_dane;
    TRaportZlecenDane::TWynik m_wynikZlecen, m_wynikWynikow;
    TDateTime m_od = 0, m_do = 0;
    int m_dni = 0;
    bool m_zajety = false;
    bool m_zamykanie = false; // in the destructor: no step of the chain runs any more
    Faza m_faza = Faza::Bezczynny;
};

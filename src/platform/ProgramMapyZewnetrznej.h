#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

// The outside desktop map program, driven through its automation server. It does not exist on
// this system: the program installs the null implementation (no instance can be created), and tests
// install the recording one, which keeps every call in order and answers scripted addresses. The
// calls are the ones the map-program module makes, in its order; the module above this interface
// holds all the logic.
namespace velmo {

// A call the outside program reported as failed.
class BladProgramuMapy : public std::runtime_error
{
public:
    using std::runtime_error::runtime_error;
};

// The two instances of the outside program: the visible one that shows vehicles and routes, and
// the hidden one that answers addresses.
enum class InstancjaMapy { Wyswietlanie, Geokodowanie };

// One result item of a geocoding: the key of the object it belongs to, the full address text and
// the three name parts.
struct TWynikAdresuMapy
{
    double Klucz = 0;
    QString PelnyAdres;
    QString Czesc1;
    QString Czesc2;
    QString Czesc3;
};

class ProgramMapyZewnetrznej
{
public:
    virtual ~ProgramMapyZewnetrznej() = default;

    // Whether an instance could be created at all; false when the program is missing. Every other
    // call may throw BladProgramuMapy.
    virtual bool Utworz(InstancjaMapy instancja) = 0;
    virtual void Zwolnij(InstancjaMapy instancja) = 0;
    virtual bool Istnieje(InstancjaMapy instancja) const = 0;

    virtual void UstawWidoczny(InstancjaMapy instancja, bool widoczny) = 0;
    virtual void UstawPrzelaczniki(InstancjaMapy instancja, int przelacznik1, int przelacznik2) = 0;
    virtual void Resetuj(InstancjaMapy instancja) = 0;
    virtual void Odswiez(InstancjaMapy instancja, bool flaga) = 0;
    virtual void Centruj(double dlugosc, double szerokosc, int zoom) = 0;

    // The display window's placement (screen pixels).
    virtual int Lewa() = 0;
    virtual void UstawLewa(int x) = 0;
    virtual int Gora() = 0;
    virtual void UstawGora(int y) = 0;
    virtual void UstawSzerokosc(int w) = 0;
    virtual void UstawWysokosc(int h) = 0;

    // Icons of the display instance, by number.
    virtual void WyczyscIkony() = 0;
    virtual void DodajIkone(int numer, const QString &sciezka) = 0;

    // Layers: a handle per added layer; the properties are set by position with plain numbers.
    virtual int DodajWarstwe(InstancjaMapy instancja) = 0;
    virtual void UstawRodzajWarstwy(int warstwa, int rodzaj) = 0;
    virtual void UstawNazweWarstwy(int warstwa, const QString &nazwa) = 0;
    virtual void UstawWlasciwoscWarstwy(int warstwa, int pozycja, long long wartosc) = 0;
    virtual void UstawPrzelacznikWarstwy(int warstwa, bool wlaczony) = 0;
    virtual void WyczyscObiekty(int warstwa) = 0;

    // Objects: a handle per added object, keyed by the caller's time.
    virtual int DodajObiekt(int warstwa, double dlugosc, double szerokosc, double klucz) = 0;
    virtual void UstawEtykiete(int obiekt, const QString &tekst, bool widoczna) = 0;
    virtual void UstawIkone(int obiekt, int numer, bool widoczna) = 0;

    // Reverse geocoding of the objects on the instance's layers; mode 0 batch, 1 single.
    virtual std::vector<TWynikAdresuMapy> Geokoduj(InstancjaMapy instancja, int tryb, int opcja1,
                                                   int opcja2)
            = 0;
};

// What this system has: nothing can be created, so every user of the outside program falls back
// to its failure rules.
class ProgramMapyZewnetrznejBrak : public ProgramMapyZewnetrznej
{
public:
    bool Utworz(InstancjaMapy) override { return false; }
    void Zwolnij(InstancjaMapy) override {}
    bool Istnieje(InstancjaMapy) const override { return false; }
    void UstawWidoczny(InstancjaMapy, bool) override { brak(); }
    void UstawPrzelaczniki(InstancjaMapy, int, int) override { brak(); }
    void Resetuj(InstancjaMapy) override { brak(); }
    void Odswiez(InstancjaMapy, bool) override { brak(); }
    void Centruj(double, double, int) override { brak(); }
    int Lewa() override { brak(); }
    void UstawLewa(int) override { brak(); }
    int Gora() override { brak(); }
    void UstawGora(int) override { brak(); }
    void UstawSzerokosc(int) override { brak(); }
    void UstawWysokosc(int) override { brak(); }
    void WyczyscIkony() override { brak(); }
    void DodajIkone(int, const QString &) override { brak(); }
    int DodajWarstwe(InstancjaMapy) override { brak(); }
    void UstawRodzajWarstwy(int, int) override { brak(); }
    void UstawNazweWarstwy(int, const QString &) override { brak(); }
    void UstawWlasciwoscWarstwy(int, int, long long) override { brak(); }
    void UstawPrzelacznikWarstwy(int, bool) override { brak(); }
    void WyczyscObiekty(int) override { brak(); }
    int DodajObiekt(int, double, double, double) override { brak(); }
    void UstawEtykiete(int, const QString &, bool) override { brak(); }
    void UstawIkone(int, int, bool) override { brak(); }
    std::vector<TWynikAdresuMapy> Geokoduj(InstancjaMapy, int, int, int) override { brak(); }

private:
    [[noreturn]] static void brak();
};

// The stand-in for tests: every call becomes one line of Wywolania ("Utworz G", "DodajObiekt 3
// 21.000000 52.000000 45000.5"...), the objects of each layer are kept with their labels and
// icons, and a geocoding answers one item per object of the instance's layers from Adres (or the
// next scripted list of Wyniki when one is queued).
class ProgramMapyZewnetrznejNagrywajacy : public ProgramMapyZewnetrznej
{
public:
    struct Obiekt
    {
        int Warstwa = 0;
        double Dlugosc = 0, Szerokosc = 0, Klucz = 0;
        QString Etykieta;
        bool EtykietaWidoczna = false;
        int Ikona = 0;
        bool IkonaWidoczna = false;
    };
    struct Warstwa
    {
        InstancjaMapy Instancja = InstancjaMapy::Wyswietlanie;
        QString Nazwa;
        int Rodzaj = 0;
        std::vector<int> Obiekty; // handles into Obiekty
    };

    QStringList Wywolania;
    std::vector<Obiekt> Obiekty;
    std::vector<Warstwa> Warstwy;
    std::vector<std::vector<TWynikAdresuMapy>> Wyniki; // scripted answers, taken first to last
    std::function<TWynikAdresuMapy(const Obiekt &)> Adres;
    // Called inside a geocoding before it answers (a re-entry test calls the module again here).
    std::function<void()> PrzyGeokodowaniu;
    // A call whose line starts with this text fails (empty: none); with BledyRaz it fails once.
    QString Blad;
    bool BladRaz = false;
    bool MoznaUtworzyc = true;
    int LewaOkna = 0, GoraOkna = 0;

    // The lines of Wywolania that start with the given word.
    QStringList WywolaniaTypu(const QString &slowo) const;
    // The objects now on the named layer (the last layer of that name).
    std::vector<Obiekt> ObiektyWarstwy(const QString &nazwa) const;

    bool Utworz(InstancjaMapy instancja) override;
    void Zwolnij(InstancjaMapy instancja) override;
    bool Istnieje(InstancjaMapy instancja) const override;
    void UstawWidoczny(InstancjaMapy instancja, bool widoczny) override;
    void UstawPrzelaczniki(InstancjaMapy instancja, int przelacznik1, int przelacznik2) override;
    void Resetuj(InstancjaMapy instancja) override;
    void Odswiez(InstancjaMapy instancja, bool flaga) override;
    void Centruj(double dlugosc, double szerokosc, int zoom) override;
    int Lewa() override;
    void UstawLewa(int x) override;
    int Gora() override;
    void UstawGora(int y) override;
    void UstawSzerokosc(int w) override;
    void UstawWysokosc(int h) override;
    void WyczyscIkony() override;
    void DodajIkone(int numer, const QString &sciezka) override;
    int DodajWarstwe(InstancjaMapy instancja) override;
    void UstawRodzajWarstwy(int warstwa, int rodzaj) override;
    void UstawNazweWarstwy(int warstwa, const QString &nazwa) override;
    void UstawWlasciwoscWarstwy(int warstwa, int pozycja, long long wartosc) override;
    void UstawPrzelacznikWarstwy(int warstwa, bool wlaczony) override;
    void WyczyscObiekty(int warstwa) override;
    int DodajObiekt(int warstwa, double dlugosc, double szerokosc, double klucz) override;
    void UstawEtykiete(int obiekt, const QString &tekst, bool widoczna) override;
    void UstawIkone(int obiekt, int numer, bool widoczna) override;
    std::vector<TWynikAdresuMapy> Geokoduj(InstancjaMapy instancja, int tryb, int opcja1,
                                           int opcja2) override;

private:
    void zapisz(const QString &linia);
    Warstwa &warstwa(int w);
    bool m_istnieje[2] = {false, false};
};

// The installed implementation: the null one until something else is installed.
ProgramMapyZewnetrznej &programMapyZewnetrznej();
// Installs an implementation (shared; nullptr restores the null one).
void ustawProgramMapyZewnetrznej(std::shared_ptr<ProgramMapyZewnetrznej> program);

} // namespace velmo

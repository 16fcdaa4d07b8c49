#pragma once

#include "tables/BXML_EcodrivOpcje.h"

#include <QObject>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>

// What the parameters dialog "Parametry" (TOEV_EcoDriv3_Opcje) does and holds, without widgets:
// the templates table, the six profile slots, and the state of the dialog's controls, which the
// window shows and writes back as the user types. The eco-driving report reads its settings from
// here at the time of use, as it would read them from the dialog's controls.
class TOEV_EcoDriv3_OpcjeLogika : public QObject
{
    Q_OBJECT
public:
    // the six driving profiles, in the order of the slots, the assigned names and the combo boxes
    enum Profil {
        OsobowyMiejski,
        OsobowyDrogowy,
        OsobowyMieszany,
        CiezarowyMiejski,
        CiezarowyDrogowy,
        CiezarowyMieszany,
        kLiczbaProfili
    };
    // Columns of a parameter's three edits.
    enum Pole { Waga, Punkt0, Punkt10 };
    // A template name longer than this could never be assigned: its profile record holds "_" and
    // the name in 40 characters.
    static constexpr int kMaxNazwaSzablonu = 39;
    static constexpr int kOdliczanieKlawisza = 3, kOdliczanieWyjscia = 2;

    // The dialog's controls as the user sees them.
    struct Kontrolki
    {
        std::array<std::array<QString, 3>, 10> Edycje; // parameters 1..10: weight, % [0], % [10]
        QStringList Szablony;                          // the template list
        int WybranySzablon = -1;
        QStringList SzablonyProfili;                       // the entries of the six combo boxes
        std::array<QString, kLiczbaProfili> TekstyProfili; // the six combo texts
        QString WagaOsobMaxV = QStringLiteral("50"), WagaOsobPrzedost = QStringLiteral("50");
        QString WagaCiezMaxV = QStringLiteral("50"), WagaCiezPrzedost = QStringLiteral("50");
        bool PlynnePrzejscia = false, ZuzycieWgFaktur = false, BrakJakoBrakDanych = false;
        QString MinimalnaLiczba = QStringLiteral("4");
        bool Zastosuj = false; // "Zastosuj" enabled
    };

    // Creates the table in the given folder (the table folder when empty), loads it, makes the
    // default set when it is empty, and fills the slots and the settings controls.
    explicit TOEV_EcoDriv3_OpcjeLogika(QObject *parent = nullptr,
                                       const QString &folder = QString());
    ~TOEV_EcoDriv3_OpcjeLogika() override;

    TOBXML_EcodrivOpcje &Tabela() { return *m_tabela; }
    const TOBXML_EcodrivOpcje &Tabela() const { return *m_tabela; }
    Kontrolki K;
    std::array<TRekEcodrivOpcje, kLiczbaProfili> Profile; // copies of the assigned templates
    std::array<QString, kLiczbaProfili> NazwyPrzypisane;
    bool WszystkieProfilePrzypisane = false;
    TRekEcodrivOpcje *Edytowany = nullptr; // the template the thirty edits show
    bool Wypelnianie = false;              // the lists are being filled
    int Odliczanie = 0;                    // seconds left to the take-over of typed values

    // --- the options' operations
    void PokazUstawienia();
    void ZapiszUstawienia();
    void WczytajSzablonyProfili(); // followed by PoprawProgi
    void PoprawProgi();
    void WypelnijListy();
    void PokazSzablon();
    bool PrzejmijSzablon(TRekEcodrivOpcje &szablon);
    void PrzypiszSzablonOsobowy(const QString &nazwa, int profil);   // profil 1..3
    void PrzypiszSzablonCiezarowy(const QString &nazwa, int profil); // profil 1..3
    void UtworzDomyslne();

    // The profile of a road share: 1 city (below 20), 3 mixed (20 to 80), 2 road (above 80).
    static int ProfilDlaUdzialu(int udzialDrogowy);
    // The blend weights of a road share: city, road, mixed.
    static std::array<double, 3> WagiProfili(int udzialDrogowy);
    // The ten triples of a vehicle of the road share and class: its profile's template, or with
    // smooth blending the blend of its class's three. Blended scale points that coincide become 1
    // and 100, as the profile templates' equal points do.
    std::array<TTrojkaEco, 10> ParametryPojazdu(int udzialDrogowy, bool ciezarowy) const;

    // --- the settings as the report reads them from the controls at the time of use
    int MinimalnaLiczba() const; // 4 when the edit holds no number
    bool PlynnePrzejscia() const { return K.PlynnePrzejscia; }
    bool ZuzycieWgFaktur() const { return K.ZuzycieWgFaktur; }
    bool BrakJakoBrakDanych() const { return K.BrakJakoBrakDanych; }
    // The overspeed weights as texts (the eco-driving pass reads them so): the passenger-car and
    // the truck pair, "MaxV" (the highest band) first.
    QString WagaOsobMaxV() const { return K.WagaOsobMaxV; }
    QString WagaOsobPrzedost() const { return K.WagaOsobPrzedost; }
    QString WagaCiezMaxV() const { return K.WagaCiezMaxV; }
    QString WagaCiezPrzedost() const { return K.WagaCiezPrzedost; }

    // --- the dialog's events
    void Pokazanie();                   // the dialog is shown (the window starts its 1 s timer)
    void Klawisz();                     // a key press in one of the thirty template edits
    void OpuszczeniePunktu();           // leaving a "% [0]" or "% [10]" edit
    void OpuszczenieWagi(int parametr); // leaving the weight edit of parameter 1..10
    void Takt();                        // one tick of the one-second timer
    void KlikListy(int indeks);         // a click on the template list
    void WyborProfilu(int profil, const QString &nazwa); // a combo box's choice (profil 0..5)
    void ZmianaUstawienia(); // a check box clicked or an overspeed weight typed
    void Zastosuj();
    // "Zamknij": false (with the message of the first empty profile box) when the dialog stays.
    bool Zamknij();
    // "Dodaj" with the confirmed name (the entry takes at most 39 characters; a longer text is
    // cut so); false when a template of that name exists (its message shown).
    bool Dodaj(const QString &nazwa);
    // "Usuń" of the selected template, after the confirmation.
    void Usun();
    // "Eksportuj na serwer" and "Importuj z serwera", after the confirmation: the status of the
    // last server call (the messages are shown here).
    int EksportujNaSerwer();
    int ImportujZSerwera();

Q_SIGNALS:
    // The controls' state changed: the window shows it again.
    void kontrolkiZmienione();

private:
    TRekEcodrivOpcje *rekordRodzaju(std::int32_t rodzaj) const;
    void przypisz(const QString &nazwa, int slot, std::int32_t rodzaj);
    void przejmijEdytowany();

    std::unique_ptr<TOBXML_EcodrivOpcje> m_tabela;
};

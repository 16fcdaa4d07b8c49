#pragma once

#include "messaging/KomRQ2_Panel.h"
#include "messaging/KomRQ2_Wysylanie.h"
#include "messaging/KomRQ_Trasy.h"
#include "tracking/NW_OknaZewnetrzne.h"

#include <QAbstractTableModel>
#include <QFont>
#include <QPixmap>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class QToolButton;
class TOKomSMSPanel_Opcje;
class TOKomRQ2_Panel;
namespace velmo::sledzenie {
class TOSledzenieMapaWew;
}

// The shown messages of the selected tab for the conversation grid; the panel's delegate draws
// them.
class TModelRozmowyRQ2 : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit TModelRozmowyRQ2(TKomRQ2_PanelDane &dane, QObject *parent = nullptr)
        : QAbstractTableModel(parent)
        , m_dane(dane)
    {}
    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override
    {
        return parent.isValid() ? 0 : 2;
    }
    QVariant data(const QModelIndex &index, int role) const override;
    const TRekBXML_KomRQ1 *komunikat(int row) const;
    void odswiez()
    {
        beginResetModel();
        endResetModel();
    }
    // The text column's width the lines are broken at.
    int szerokoscTekstu = 300;

private:
    TKomRQ2_PanelDane &m_dane;
};

// The strip of vehicle tabs `ImNav`, drawn by hand: the add button and the two arrows, then the
// tabs from the first visible one.
class TPasekZakladekRQ2 : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kWysokosc = 24;
    enum class TPrzycisk { Brak, Dodaj, Lewo, Prawo };

    TPasekZakladekRQ2(TKomRQ2_PanelDane &dane, QWidget *parent);
    QSize sizeHint() const override { return {600, kWysokosc}; }
    TPrzycisk Podswietlony = TPrzycisk::Brak; // the button under the mouse

    // The images (drawn once, in code): the buttons with their highlighted twins and the three
    // tab looks.
    QPixmap imDodaj, imLewo, imPrawo, ImDodajZ, imLewoZ, imPrawoZ;
    QPixmap ImZadGAkt, ImZadGNAkt, ImZadGNAkt1;

protected:
    void paintEvent(QPaintEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void leaveEvent(QEvent *e) override;

private:
    TKomRQ2_PanelDane &m_dane;
};

// "Panel komunikacji": the dispatcher's conversation with the in-cab terminals. One per program,
// made on first use and kept; closing only hides it. What it keeps and polls is
// TKomRQ2_PanelDane.
class TOKomRQ2_Panel : public QWidget, public velmo::sledzenie::IPanelKomunikacjiRQ
{
    Q_OBJECT
public:
    static constexpr int kRodzajOkna = 33;
    static constexpr int kMaxZnakow = 2000;
    static constexpr int kKolumnaIkon = 23;

    explicit TOKomRQ2_Panel(QWidget *owner = nullptr);
    // Tests and the shot: the panel's data with the given services.
    TOKomRQ2_Panel(QWidget *owner, TKomRQ2_PanelDane::TUslugi uslugi);
    ~TOKomRQ2_Panel() override;

    // --- what other windows call (they show the panel first) ---
    void Pokaz() override;
    // Another window opens the panel for a vehicle.
    void WybierzPojazd(std::int32_t sn) override;
    int LiczbaZalacznikow() const override;
    void WyczyscZalaczniki() override;
    // A file for the next message: appended to the attachment list, the count on its button.
    void DodajZalacznik(const QString &plik) override;
    void UstawTytul(const QString &tytul) override;
    void UstawTekst(const QString &tekst) override;
    // The point block, then the route block, of the message being written.
    void WstawPunkt(double szer, double dl) override;
    void WstawTrase(const GeometriaTrasy::TPunktXY &start, const GeometriaTrasy::TPunktXY &koniec,
                    const std::vector<GeometriaTrasy::TPunktXY> &trasa,
                    const std::vector<GeometriaTrasy::TPunktXY> &posrednie) override;

    // --- controls (the form's names) ---
    TPasekZakladekRQ2 *ImNav = nullptr;
    QTableView *Ekran = nullptr;
    QComboBox *cbOper = nullptr;
    QComboBox *eTytul = nullptr;
    QPlainTextEdit *mTresc = nullptr;
    QLabel *lOper = nullptr, *lTytul = nullptr;
    QLabel *lKontaktPojOpis = nullptr, *lKontaktPoj = nullptr;
    QLabel *lPanelOpis = nullptr, *lPanel = nullptr;
    QPushButton *bWyslij = nullptr;
    QToolButton *bSzablonCzytaj = nullptr; // "Odczytaj szablon wiadomości"
    QToolButton *bSzablonZapisz = nullptr; // "Zapisz szablon wiadomości"
    QPushButton *bGPS = nullptr, *bKorytarz = nullptr, *bOpcje = nullptr, *bRaport = nullptr;
    QPushButton *bCzysc = nullptr, *bZal = nullptr, *bOdswiezWszystko = nullptr;
    QPushButton *bNaMape = nullptr, *bWyslijGrupowo = nullptr, *bDokumenty = nullptr;
    QPushButton *bOdswiez = nullptr;
    QTimer Timer1;
    TOKomSMSPanel_Opcje *Opcje = nullptr;
    // The status icons, 16 x 13.
    QPixmap iBrakPotw, iPotw, iOdczyt, iZal, iTrasa;
    QFont CzcionkaNaglowka; // the small font of the messages' headers

    std::unique_ptr<TKomRQ2_PanelDane> Dane;
    TModelRozmowyRQ2 *Model = nullptr;
    QStringList ListaOperatorow, ListaTytulow;

    // --- handlers ---
    void FormShow();
    void FormResize();
    void Timer1Timer();
    // The selected tab's conversation: new messages joined, row heights, the last row current.
    void OdswiezRozmowe();
    // The vehicle picker for the add button and the free tab.
    void WybierzPojazdy();
    void EkranDblClick(int row, int column);
    void bOdswiezClick();
    void bCzyscClick();
    void bOpcjeClick();
    // --- sending and the other buttons ---
    void bWyslijClick();
    // Enter in the editor with "Enter - wysyła": the key is taken, the message sent; the text
    // stays when the server refused it.
    void WyslijEnterem();
    void bWyslijGrupowoClick();
    void bSzablonCzytajClick();
    void bSzablonZapiszClick();
    void bGPSClick();
    void bKorytarzClick();
    void bZalClick();
    void bOdswiezWszystkoClick();
    void bDokumentyClick();
    void bNaMapeClick();
    // "Raport": with a selected vehicle, the communication report (created once) shown.
    void bRaportClick();
    // The shared vehicle picker in its several-vehicles mode: the chosen vehicles' serial
    // numbers in the picker's order, none after a cancel.
    std::vector<std::int32_t> WybierzSNPojazdow();
    // The program's server access, dialogs and picker behind the members below (the
    // constructor calls it; tests replace single members afterwards).
    void UstawDomyslneAkcje();
    // The map window "Na mapę" opened, while it exists.
    QPointer<velmo::sledzenie::TOSledzenieMapaWew> Mapa;

    // What sending asks of the server (the program's server access by default), the corridor's
    // services, and tests' stand-ins for the picker, the template name prompt and the modal
    // dialogs of "Korytarz", "Dokumenty" and "Zal:".
    KomRQ::TUslugiWysylania UslugiWysylania;
    KomRQ::TUslugiKorytarza UslugiKorytarza;
    std::function<std::vector<std::int32_t>()> WybierzPojazdyGrupy;
    std::function<std::optional<QString>()> PodajNazweSzablonu;
    std::function<bool(KomRQ::TDaneKontroli &dane)> PokazKontroleKorytarza;
    std::function<void(std::int32_t sn)> PokazDokumenty;
    std::function<void()> PokazRaport;
    std::function<void(QStringList &zalaczniki)> PokazZalaczniki;
    // The lines of the conversation are measured with this (the grid's text font).
    int SzerokoscTekstu(QStringView s) const;

    // Tests and the shot replace these (the program's by default): the sound, the window bar's
    // attention mark, whether the program is the active application, the login's client name.
    std::function<void(const QString &plik)> OdtworzDzwiek;
    std::function<void(bool uwaga)> UwagaPrzycisku;
    std::function<bool()> AplikacjaAktywna;
    std::function<QString()> NazwaKlienta;
    // The list picker (caption text, lines; the chosen line or -1) and the save dialog (the
    // preset file name; the chosen path or empty).
    std::function<int(const QString &tytul, const QStringList &pozycje)> WybierzZListy;
    std::function<QString(const QString &nazwa)> WybierzPlikZapisu;

protected:
    void showEvent(QShowEvent *e) override;
    void closeEvent(QCloseEvent *e) override;
    void resizeEvent(QResizeEvent *e) override;
    void changeEvent(QEvent *e) override;
    bool eventFilter(QObject *o, QEvent *e) override;

private:
    void zbuduj();
    void rysujIkony();
    void ustawWysokosciWierszy();
    TKomRQ2_PanelDane::TUslugi uzupelnijUslugi(TKomRQ2_PanelDane::TUslugi u);
    QFont m_czcionkaTekstu;
};

namespace velmo {
// The panel's entry for `./x shots`.
void registerKomRQ2PanelShot();
} // namespace velmo

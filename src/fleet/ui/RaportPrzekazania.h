#pragma once

#include "agriculture/ui/FunkcjeOkien.h"
#include "fleet/ProtokolyZOLogika.h"

#include <QDialog>
#include <QImage>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPrintPreviewDialog;
class QPushButton;
class QScrollArea;
class QTableWidget;
class QTabWidget;
class QToolButton;
class TOCacheGeo;
class TOProgressBar;
class TOQarn_cxDM;
class TOQarn_WydrukExportPDF;
class TWprowadzCzas;
class TWprowadzDate;
namespace velmo {
class ReportGridView;
namespace grid {
template<class Row>
class RowTableModel;
}
} // namespace velmo

// "Protokoły zdawczo - odbiorcze": the handover protocols of the chosen vehicles in a period,
// listed on "Lista" and shown one at a time on "Szczegóły" as the sheet laid out by its template,
// with both signatures, the notes and the attached files, printed or written to PDF. Created once
// and kept; what it reads, sends and lays out is ProtokolyZO's.
class TOQarn_RaportPrzekazania : public QWidget
{
    Q_OBJECT
public:
    // What the window asks of the program; the program's own objects by default.
    struct Uslugi
    {
        // The farm picker in mode 'W' with the chosen vehicles marked: the new choice, nothing
        // when not confirmed.
        std::function<std::optional<std::vector<TPojazdRek>>(const std::vector<TPojazdRek> &)>
                wybierzPojazdy;
        std::function<std::int32_t(std::int32_t id)> snPojazdu;
        // Overrides of the run's hooks (empty: the window's own).
        ProtokolyZO::TUslugiPrzebiegu przebieg;
        std::function<TDateTime()> teraz;
    };

    explicit TOQarn_RaportPrzekazania(QWidget *parent = nullptr, Uslugi uslugi = {});
    ~TOQarn_RaportPrzekazania() override;

    static constexpr int kRodzajOkna = 47;

    // --- what the controls do ---
    void ePojazdClick();
    void UstawPojazdy(const std::vector<TPojazdRek> &pojazdy);
    void bPobierzClick();
    void cxButton1Click(); // "Czyść cache plików"
    // The sheet of row i; true when it was built.
    bool PokazProtokol(int i);
    void PrzejdzDoProtokolu(int krok);
    // Both print buttons: PDF ("Eksport do PDF") or the print preview ("Wydruk bezpośredni").
    void ExportPDFBtnClick(bool pdf);
    // A click on a sheet cell: the notes or attachments window of a note or files cell.
    void EdycjaKomorki(int wiersz, int kolumna);
    // The double click on a signature picture: "temp.jpg" written and opened.
    void PodpisDblClick(bool zdajacy);
    void ListaDblClick(int wierszWidoku);
    void PokazSzczegoly(); // the popup's "Pokaż szczegóły"
    void Kopiujprzedziadat1Click();
    void Wstawprzedziadat1Click();

    const TListaRaportowList &Wiersze() const { return m_wiersze; }
    const TSzczegolyRaportu0List &Arkusz() const { return m_arkusz; }
    const TAktualnyRekord &Aktualny() const { return m_aktualny; }
    const ProtokolyZO::Foldery &Foldery() const { return m_foldery; }
    TPobieraniePakietuZO &Pobieranie() { return *m_pobieranie; }
    TOProgressBar &Pasek() { return *m_pasek; }
    bool Zajety() const { return m_zajety; }
    QString TekstPodpisu(bool zdajacy) const;
    bool MaPodpis(bool zdajacy) const;
    bool PanelPodpisowWidoczny() const;
    // The print composition as the print buttons prepare it (for the preview's and the
    // export's tests); empty with nothing to print.
    QStringList TytulyWydruku() const;
    QPrintPreviewDialog *UtworzPodglad();
    // The page of the protocol print: A4 landscape, side margins of 7.7 mm and the bottom margin
    // by orientation (16.9 mm landscape, 14.5 mm portrait, also after the preview's page setup),
    // the columns fitted to the page.
    static void UstawStroneWydruku(TOQarn_WydrukExportPDF &wydruk);
    // The sheet and signature panel drawn as the print takes them.
    QImage ObrazArkusza() const;
    QImage ObrazPodpisow() const;

    QWidget *PanelGorny = nullptr;
    QLineEdit *ePojazd = nullptr;
    QToolButton *bPojazd = nullptr;
    TWprowadzDate *eOdD = nullptr, *eDoD = nullptr;
    TWprowadzCzas *eOdT = nullptr, *eDoT = nullptr;
    QPushButton *cxbbKopiujWstawDaty = nullptr;
    QPushButton *bPobierz = nullptr, *ExportPDFBtn = nullptr, *WydrukBezpBtn = nullptr;
    QPushButton *cxButton1 = nullptr;
    QTabWidget *Strony = nullptr;
    velmo::ReportGridView *tvListaRaportow = nullptr;
    QLineEdit *edPojazd = nullptr, *edZdajacy = nullptr, *edOdbierajacy = nullptr,
              *edDataPrzek = nullptr, *edUwagiIlosc = nullptr, *edZalacznikiIlosc = nullptr;
    QPushButton *cxButton11 = nullptr, *cxButton12 = nullptr;
    QScrollArea *cxScrollBox1 = nullptr;
    QTableWidget *tvRaportSzczegoly = nullptr;
    QGroupBox *cxGroupBox10 = nullptr;
    QLabel *PodpisZdajacyImage = nullptr, *PodpisOdbierajacyImage = nullptr;
    QLabel *PodpisZdajacyLabel = nullptr, *PodpisOdbierajacyLabel = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void utworzKontrolki();
    QWidget *utworzStroneSzczegolow();
    void FormShow();
    void OdswiezWyglad();
    void wypelnijArkusz();
    void rozmiarArkusza();
    void rozmiarStrony();
    void UstawPodpis(const QByteArray &wartosc, QLabel *etykieta, QLabel *obraz,
                     const QString &pakiet);
    QString sciezkaPakietu() const;
    void zapiszUkladListy() const;
    void zapiszUkladArkusza() const;
    void zakoncz();
    const TOQarn_cxDM &style() const;
    ProtokolyZO::TUslugiPrzebiegu uslugiPrzebiegu();

    Uslugi m_uslugi;
    ProtokolyZO::Foldery m_foldery;
    std::vector<TPojazdRek> m_pojazdy;
    TListaRaportowList m_wiersze;
    TSzczegolyRaportu0List m_arkusz;
    TAktualnyRekord m_aktualny;
    QByteArray m_podpisZd, m_podpisOdb;
    velmo::grid::RowTableModel<TGRekEkran> *m_model = nullptr;
    std::unique_ptr<TPobieraniePakietuZO> m_pobieranie;
    std::unique_ptr<TOProgressBar> m_pasek;
    std::unique_ptr<TOQarn_cxDM> m_wlasneStyle;
    std::unique_ptr<TOCacheGeo> m_geo;
    Qarn_Funkcje::TPolozenieOkna m_polozenie;
    bool m_zajety = false;
    bool m_zadokowane = false;
};

extern TOQarn_RaportPrzekazania *OQarn_RaportPrzekazania;

// "Uwagi": a note of the sheet, with "Pokaż załącznik" opening its attached file.
class TOQarn_RaportPrzekazaniaOknoUwag : public QDialog
{
    Q_OBJECT
public:
    TOQarn_RaportPrzekazaniaOknoUwag(QWidget *parent, const QString &uwaga,
                                     const QByteArray &zalacznik, const QString &pakiet,
                                     const QString &folderLogu);
    void PokazZalacznik();
    QPlainTextEdit *Memo = nullptr;
    QPushButton *bPokazZalacznik = nullptr, *bZamknij = nullptr;

private:
    QByteArray m_zalacznik;
    QString m_pakiet, m_folderLogu;
};

// "Lista załączników": the attached files of a cell, "Pokaż" opening the selected one.
class TOQarn_RaportPrzekazaniaOknoZalacznikow : public QDialog
{
    Q_OBJECT
public:
    TOQarn_RaportPrzekazaniaOknoZalacznikow(QWidget *parent, const QByteArray &nazwy,
                                            const QString &pakiet, const QString &folderLogu);
    void PokazClick();
    QListWidget *Lista = nullptr;
    QPushButton *bPokaz = nullptr, *bZamknij = nullptr;

private:
    QList<QByteArray> m_nazwy;
    QString m_pakiet, m_folderLogu;
};

// Opens a package's attachment as both windows do: written as "temp" + its extension into the
// program folder and opened with the desktop's program; errors go to the window's log.
void OtworzZalacznikProtokolu(const QString &pakiet, const QByteArray &nazwa,
                              const QString &folderLogu);

namespace velmo {
// The factory of "Protokoły zdawczo - odbiorcze" (TOQarn_RaportPrzekazania): made on first use
// with the main window as owner, kept.
void registerHandoverProtocolsWindow();
} // namespace velmo

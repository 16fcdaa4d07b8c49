#pragma once

#include "agriculture/Qarn_DefinicjaObszaruLogika.h"
#include "maps/WidokMapyRysunku.h"

#include <QDialog>
#include <QImage>
#include <QTimer>

#include <functional>
#include <optional>

class QCheckBox;
class QLabel;
class QMenu;
class QPushButton;
class QSlider;
class QToolButton;
class QWidget;

// "Rolnictwo - definicja obszaru": the field's outline and its cut-outs drawn over the program's
// map picture, filled anti-aliased and translucent. The fields editor makes it, sets `Logika`
// (colour, outlines, zoom, centre), shows it modally and reads `Wynik` and the outlines. The
// clients editor embeds it as a plain map (`UstawOsadzony`) with point markers.
class TOQarn_DefinicjaObszaruVuzIvivor : public QDialog
{
    Q_OBJECT
public:
    explicit TOQarn_DefinicjaObszaruVuzIvivor(QWidget *parent = nullptr);
    ~TOQarn_DefinicjaObszaruVuzIvivor() override;

    TQarn_DefinicjaObszaruLogika Logika;
    TWidokMapyRysunku Widok{TQarn_DefinicjaObszaruLogika::kMinZoom, TQarn_DefinicjaObszaruLogika::kMaxZoom};
    int Wynik = 0; // 1 closed with "OK"

    // The map view's centre and level as the editor hands them over.
    void UstawSrodek(double szer, double dl, int zoom);
    // The plain map of the clients editor: a borderless child captioned "Mapa" without the
    // drawing controls.
    void UstawOsadzony();
    void LMPokazNaMapie(double szer, double dl);

    // The zoom slider's scale (the groove inside the slider) and the handle's height, and the
    // handle's top that the zoom level gives; a left-button drag at `y` (slider coordinates)
    // snaps the handle to the scale's steps and applies the level that offset gives.
    QRect SkalaSuwaka() const;
    int WysokoscUchwytu() const;
    int GoraUchwytu() const;
    void PrzeciagnijSuwak(int y);

    // The redraw (the map, then the overlay) and what the paint area shows.
    void Rysuj();
    const QImage &Nakladka() const { return m_nakladka; }
    QWidget *PoleMapy() const { return m_pole; }
    int LiczbaRysowan = 0;

    QToolButton *btnProstokat = nullptr, *btnWielokat = nullptr, *btnGumkaProstokat = nullptr,
                *btnGumkaWielokat = nullptr, *btnEdycja = nullptr, *btnZoomIn = nullptr, *btnZoomOut = nullptr,
                *btnZoomZaznacz = nullptr, *btnZoomFit = nullptr, *btnVuzIvivor = nullptr, *btnGoogleSat = nullptr;
    QPushButton *dxBB_ZakonczTwWielokata = nullptr, *dxBB_Cofnij = nullptr, *btnSzukaj = nullptr, *btnOK = nullptr,
                *btnAnuluj = nullptr;
    QCheckBox *cbObszary = nullptr, *cbKolorWypelnienia = nullptr, *cbKolorNeonu = nullptr;
    QLabel *lblPowierzchnia = nullptr, *btnKolorZapelnienia = nullptr, *btnKolorLinii = nullptr;
    QSlider *ZoomSlider = nullptr;
    QMenu *MenuRysowania = nullptr;
    QTimer Timer1, TiScroll;

    static QString FolderOkna(); // raporty/DefinicjaObszaru/ of the program folder
    // The colour dialog with opacity (tests answer it themselves): the chosen 0xAARRGGBB.
    static std::function<std::optional<QRgb>(QRgb, QWidget *)> WybierzKolor;

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void odswiezNarzedzia();
    void odswiezPowierzchnie();
    void nakladka();
    void zapiszKolory();
    void wybierzKolor(bool neon);
    void krawedz();
    QString plikKolorow() const;

    QWidget *m_pole = nullptr;
    QWidget *m_panelRysowania = nullptr;
    QImage m_nakladka;
    bool m_rysowanie = false;
    bool m_osadzony = false;
};

#pragma once

#include "maps/CacheGeoWyborAdresu.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <optional>

class QComboBox;
class QPushButton;
class TOCacheGeo;

// "Wybór lokalizacji": the boxes of a country, voivodeship, county and town over the logic, with
// "Wybierz wiele" for counties and towns through the check-list chooser. Read by the caller after
// it closed: `Logika` (the result, the texts and the chosen names).
class TOCacheGeoWyborAdresu : public QDialog
{
    Q_OBJECT
public:
    explicit TOCacheGeoWyborAdresu(const TOCacheGeo &magazyn, QWidget *parent = nullptr);
    ~TOCacheGeoWyborAdresu() override;

    TCacheGeoWyborAdresuLogika Logika;

    QComboBox *cbKraj = nullptr, *cbWojewodztwo = nullptr, *cbPowiat = nullptr, *cbMiasto = nullptr;
    QPushButton *SpeedButton1 = nullptr; // "Wybierz wiele" counties
    QPushButton *SpeedButton2 = nullptr; // "Wybierz wiele" towns
    QPushButton *Button1 = nullptr;      // "OK"
    QPushButton *Button2 = nullptr;      // "Anuluj"
    QTimer Timer1;

    // The check-list chooser: the ticked items after its "OK", nothing after a cancel.
    std::function<std::optional<QStringList>(const QStringList &pozycje,
                                             const QStringList &zaznaczone)>
            WybierzWiele;

    void cbKrajChange();
    void Timer1Timer();
    void SpeedButton1Click();
    void SpeedButton2Click();
    void Button1Click();
    void Button2Click();

protected:
    void showEvent(QShowEvent *event) override;
    void done(int r) override;

private:
    void pokazPola();
    std::optional<QStringList> wybierzWiele(const QStringList &pozycje,
                                            const QStringList &zaznaczone);
    bool m_pokazywanie = false;
};

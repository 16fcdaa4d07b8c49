#pragma once

#include <QDialog>
#include <QTimer>

class QCheckBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

// "Parametry ważności cache": the six cache values of the advanced options, edited in the global
// state; the file is written by the next "OK" of the advanced options.
class TOWaznoscCache : public QDialog
{
    Q_OBJECT
public:
    explicit TOWaznoscCache(QWidget *parent = nullptr);

    QLineEdit *eWaznoscZdarz = nullptr, *eWaznoscEV = nullptr, *eWaznoscAktDzienZdarz = nullptr,
              *eKasujStarszeENiz = nullptr, *eKasujStarszeZNiz = nullptr;
    QCheckBox *cbBrakCacheEV = nullptr;
    QPushButton *Button1 = nullptr, *Button2 = nullptr;

    void FormShow();
    void Button1Click();

protected:
    void showEvent(QShowEvent *event) override;
};

// "Panel usuwania pamięci podręcznej": each button empties its caches and closes the panel, with
// no question asked.
class TOCzyscCache : public QDialog
{
    Q_OBJECT
public:
    explicit TOCzyscCache(QWidget *parent = nullptr);

    QPushButton *Button6 = nullptr, *Button8 = nullptr, *Button7 = nullptr, *Button9 = nullptr;
};

// "Konwersja map": what to do with the map-image cache of old program versions.
class TOConvertCacheN203g : public QDialog
{
    Q_OBJECT
public:
    explicit TOConvertCacheN203g(QWidget *parent = nullptr);

    QPushButton *Button1 = nullptr, *Button2 = nullptr, *Button3 = nullptr;
    void Uruchom(QChar tryb);
};

// "Konwersja": converts ("K") or deletes ("U") the old tiles one second after it is shown, with
// a bar, and closes when done.
class TOConvertCacheN203gConv : public QDialog
{
    Q_OBJECT
public:
    explicit TOConvertCacheN203gConv(QWidget *parent = nullptr);

    QChar Tryb = u'K';
    QString KatalogKafli; // empty: the configured tile folder
    QProgressBar *pb = nullptr;
    QTimer Timer1;

    void FormShow();
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
};

namespace velmo {
void registerCacheShots();
}

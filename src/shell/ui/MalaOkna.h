#pragma once

#include "core/StartupSequence.h"
#include "server/ListaPojazdow.h"

#include <QDialog>
#include <QImage>
#include <QTimer>
#include <QWidget>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QTextBrowser;

// The provider message window: the message in its colour, size and weight, "Zamknij" usable only
// after the wait (5 s for a once-message, 15 s for a recurring one).
class TOMonitXML : public QDialog
{
    Q_OBJECT
public:
    explicit TOMonitXML(QWidget *parent = nullptr);
    void UstawKomunikat(const TRekMonitXML &m);
    void UstawCzekanie(int seconds) { m_czekanie = seconds; }
    int Czekanie() const { return m_czekanie; }
    QPushButton *Zamknij() const { return m_zamknij; }
    QLabel *Etykieta() const { return m_label1; }
    // One tick of the one-second timer (tests call it directly).
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;

private:
    QLabel *m_label1 = nullptr;
    QPushButton *m_zamknij = nullptr;
    QTimer m_timer1;
    int m_licznik = 0;
    int m_czekanie = 5;
};

// The about box "O programie", created at start and shown modally from the help menu.
class TOOProg : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOOProg(QWidget *parent = nullptr);
    void creationHandler() override;
    bool licencjaPokazana() const { return m_licencja; }

protected:
    void showEvent(QShowEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    QLabel *m_wersja = nullptr;
    QList<QWidget *> m_opisy; // the labels a licence picture replaces
    QImage m_licencjaObraz;
    bool m_licencja = false;
};

// The skin choice "Wybór skórki": a double click previews, "OK" writes skr.txt, "Anuluj" has the
// main window reload the stored skin.
class TOWyborSkorki : public QDialog
{
    Q_OBJECT
public:
    explicit TOWyborSkorki(QWidget *parent = nullptr);
    QListWidget *Ekran() const { return m_ekran; }
    // The main window's preview and reload (TOOGlowneVL.UstawSkorki / WczytajSkorke).
    std::function<void(bool on, const QString &name)> podglad;
    std::function<void()> wczytajZapisana;
    void Zastosuj(int row); // what a double click does
    bool ZapiszWybor();     // "OK" without closing (tests)

protected:
    void showEvent(QShowEvent *event) override;

private:
    QListWidget *m_ekran = nullptr;
};

// The picture hint of the graphic toolbar buttons: borderless, on top, sized to its picture.
class TOHintWindow : public QWidget
{
    Q_OBJECT
public:
    explicit TOHintWindow(QWidget *parent = nullptr);
    QString Sciezka;
    void PokazObraz();
    QSize rozmiarObrazu() const { return m_obraz.size(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    QImage m_obraz;
};

// The timed message window, created at start: closes itself when its counter passes the limit.
class TOOknoCzasowe : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOOknoCzasowe(QWidget *parent = nullptr);
    QLabel *Label1 = nullptr;
    QLabel *Label2 = nullptr;
    int Limit = 10;
    int Licznik = 0;
    void Timer1Timer();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QTimer m_timer1;
};

// The data-protection notice "Ważna informacja": two pages; accepting on the second tells the
// server and opens the agreement document when it lies beside the program.
class TORodoWizzard : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TORodoWizzard(QWidget *parent = nullptr);
    int Strona() const;
    void Dalej();
    void Wstecz();
    void Akceptuj();

private:
    QStackedWidget *m_strony = nullptr;
};

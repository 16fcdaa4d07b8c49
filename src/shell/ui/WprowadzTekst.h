#pragma once

#include "core/StartupSequence.h"

#include <QDialog>

#include <optional>

class QLineEdit;
class QPushButton;

// "Wprowadź tekst": the shared text prompt (callers put their question in the caption). The
// result flag is cleared when shown and set to 1 only by "OK" or Enter. The Enter that opened the
// prompt in the calling window is released here first: that first release is ignored.
class TOWprowadzTekst : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOWprowadzTekst(QWidget *parent = nullptr);
    ~TOWprowadzTekst() override;

    QLineEdit *Edit1 = nullptr;
    QPushButton *bOk = nullptr;
    QPushButton *bAnul = nullptr;
    int Wynik = 0;

    // Shows the prompt modally with a caption and a text; the typed text when confirmed.
    static std::optional<QString> Zapytaj(QWidget *parent, const QString &caption,
                                          const QString &text = QString(), int maxLength = 0);

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void potwierdz();
    bool m_pierwszyKlawisz = false;
};

extern TOWprowadzTekst *OWprowadzTekst;

// "Wprowadź tekst" of the agriculture edition: one bold edit box; "OK" or Enter confirms (result
// 1), "Anuluj" or Escape closes with the result 0.
class TOQarn_WprowadzTekst : public QDialog, public velmo::StartupObject
{
    Q_OBJECT
public:
    explicit TOQarn_WprowadzTekst(QWidget *parent = nullptr);
    ~TOQarn_WprowadzTekst() override;

    QLineEdit *edbNowyObszar = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    int Wynik = 0;

protected:
    void showEvent(QShowEvent *event) override;
};

extern TOQarn_WprowadzTekst *OQarn_WprowadzTekst;

#pragma once

#include <QDialog>

class QPlainTextEdit;
class QPushButton;

// "Treść na dole dokumentu": the text for the end of a periodic report's document. The result flag
// is cleared when shown and 1 after "OK".
class TORaportyOkresoweKonf_TrescDlaKierowcy : public QDialog
{
    Q_OBJECT
public:
    explicit TORaportyOkresoweKonf_TrescDlaKierowcy(QWidget *parent = nullptr);

    QPlainTextEdit *Memo1 = nullptr;
    QPushButton *bOK = nullptr;
    QPushButton *bAnuluj = nullptr;
    int Wynik = 0;

    // The memo's text with its line breaks as LF; a stored CR LF or lone CR shows as one break.
    void UstawTresc(const QString &tekst);
    QString Tresc() const;

protected:
    void showEvent(QShowEvent *event) override;
};

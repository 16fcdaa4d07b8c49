#pragma once

#include <QDialog>

#include <cstdint>

class QLineEdit;
class QPushButton;

// "Podaj nowy login i hasło": a login and a password, each at most 18 characters, the password
// masked. In sub-account mode (the default) the login carries "@" and the account number of the
// logged-in customer; in driver mode nothing is added. The caller sets the mode, may preset both
// texts, shows the dialog modally and reads `Wynik` (1 after a valid "OK") and the two texts; the
// dialog itself sends nothing.
class TOEdycjaSubl_DefLogin : public QDialog
{
    Q_OBJECT
public:
    explicit TOEdycjaSubl_DefLogin(QWidget *parent = nullptr);

    QLineEdit *eLogin = nullptr;
    QLineEdit *eHaslo = nullptr;
    QPushButton *bPokaz = nullptr; // "?"
    QPushButton *bOk = nullptr;
    QPushButton *bAnuluj = nullptr;

    bool TrybKierowcy = false;
    // The account number of the suffix; the vehicle list's NSR unless a caller sets another.
    std::int32_t NumerKonta = 0;
    int Wynik = 0;

    QString Login() const;
    QString Haslo() const;
    void UstawDane(const QString &login, const QString &haslo);

    void FormShow();
    void eLoginExit();
    void bPokazClick();
    void bOkClick();

protected:
    void showEvent(QShowEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool trybKonta() const { return !TrybKierowcy && NumerKonta > 0; }
};

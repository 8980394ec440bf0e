// Putting a program folder on a PostgreSQL server: the connection text and
// file, init --postgres, and every way the connection can be wrong.

#include "OfficeFixture.h"

#include "storage/DataModule.h"
#include "storage/Database.h"
#include "storage/ProgramFolderInit.h"
#include "storage/ServerConnection.h"

#include <QFile>
#include <QTemporaryDir>

using namespace vexa;
using namespace vexa::test;
using storage::ServerSettings;

namespace {

QString readFileText(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

void writeText(const QString& path, const QByteArray& text) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(text);
}

TEST(ConnectionText, KeywordsAndAddressesAreReadAndWhatCannotBeUsedIsRefused) {
    struct Case {
        const char* text;
        const char* host;
        const char* port;
        const char* database;
        const char* user;
        const char* refusal;   // part of the message; null when accepted
    };
    const Case cases[] = {
        {"host=srv port=5433 dbname=vexa user=ana", "srv", "5433", "vexa", "ana", nullptr},
        {"  host = srv   dbname = 'banco do escritório'  ", "srv", "", "banco do escritório", "", nullptr},
        {"host='/var/run/postgresql' dbname=v user='o\\'brien'", "/var/run/postgresql", "", "v", "o'brien", nullptr},
        {"postgresql://ana@srv:5434/vexa?sslmode=require", "srv", "5434", "vexa", "ana", nullptr},
        {"host=srv dbname=vexa password=segredo", nullptr, nullptr, nullptr, nullptr, "senha"},
        {"postgresql://ana:segredo@srv/vexa", nullptr, nullptr, nullptr, nullptr, "senha"},
        {"host=srv", nullptr, nullptr, nullptr, nullptr, "banco de dados"},
        {"host=srv dbname=v port=porta", nullptr, nullptr, nullptr, nullptr, "Porta"},
        {"host=srv dbname=v port=70000", nullptr, nullptr, nullptr, nullptr, "Porta"},
        {"host=srv dbname=v banco=x", nullptr, nullptr, nullptr, nullptr, "desconhecido"},
        {"host=srv dbname='v", nullptr, nullptr, nullptr, nullptr, "aspa"},
        {"host srv dbname=v", nullptr, nullptr, nullptr, nullptr, "palavra=valor"},
        {"host=srv dbname=v sslmode='a b'", nullptr, nullptr, nullptr, nullptr, "sslmode"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ServerSettings s;
        QString error;
        const bool ok = storage::parseConnectionText(QString::fromUtf8(c.text), &s, &error);
        if (c.refusal) {
            EXPECT_FALSE(ok);
            EXPECT_TRUE(error.contains(QString::fromUtf8(c.refusal))) << error.toStdString();
            continue;
        }
        ASSERT_TRUE(ok) << error.toStdString();
        EXPECT_EQ(s.host, QString::fromUtf8(c.host));
        EXPECT_EQ(s.port, QString::fromUtf8(c.port));
        EXPECT_EQ(s.database, QString::fromUtf8(c.database));
        EXPECT_EQ(s.user, QString::fromUtf8(c.user));
    }
}

TEST(ConnectionFile, IsWrittenWholeReadBackAndRefusedWhenBroken) {
    QTemporaryDir dir;
    const ProgramFolder folder(dir.path());
    ServerSettings s;
    s.host = QStringLiteral("servidor.escritório");
    s.port = QStringLiteral("5432");
    s.database = QStringLiteral("vexa, matriz");
    s.user = QStringLiteral("ana");
    s.options.insert(QStringLiteral("sslmode"), QStringLiteral("require"));
    QString error;
    ASSERT_TRUE(storage::writeConnectionFile(folder, s, &error)) << error.toStdString();
    ServerSettings back;
    ASSERT_TRUE(storage::readConnectionFile(folder, &back, &error)) << error.toStdString();
    EXPECT_EQ(back, s);
    EXPECT_FALSE(QFile::exists(storage::connectionFilePath(folder) + QStringLiteral(".part")));

    const std::pair<const char*, const char*> broken[] = {
        {"[PostgreSQL]\nhost=srv\n", "banco de dados"},
        {"[Outra]\ndatabase=v\n", "[PostgreSQL]"},
        {"[PostgreSQL]\ndatabase=v\npassword=segredo\n", "senha"},
        {"[PostgreSQL]\ndatabase=v\nport=abc\n", "Porta"},
        {"[PostgreSQL]\ndatabase=v\ncor=azul\n", "cor"},
        {"\x01\x02\xff\xfe binário", "não é um arquivo de conexão"},
    };
    for (const auto& [text, reason] : broken) {
        SCOPED_TRACE(text);
        writeText(storage::connectionFilePath(folder), text);
        EXPECT_FALSE(storage::readConnectionFile(folder, &back, &error));
        EXPECT_TRUE(error.contains(QString::fromUtf8(reason))) << error.toStdString();
        EXPECT_TRUE(error.contains(storage::connectionFilePath(folder)));
        // Opening says the same and creates nothing.
        EXPECT_FALSE(storage::open(folder, &error));
        EXPECT_FALSE(QFile::exists(folder.dbFile()));
    }
}

// A folder whose connection file is wrong in each of the ways a user can get it wrong.
TEST(ServerConnection, AWrongServerPortDatabaseOrUserIsNamedAndNothingIsCreated) {
    SKIP_UNLESS_ON_SERVER();
    const ServerSettings cluster = clusterSettings();
    ServerDatabase other(ServerDatabase::Content::Empty);   // a database without the program's tables
    struct Case {
        const char* what;
        std::function<void(ServerSettings&)> change;
        const char* reason;
    };
    const Case cases[] = {
        {"host", [](ServerSettings& s) { s.host = QStringLiteral("servidor-que-nao-existe.invalid"); },
         "não foi encontrado"},
        {"port", [](ServerSettings& s) { s.port = QStringLiteral("1"); }, "não responde"},
        {"database", [](ServerSettings& s) { s.database = QStringLiteral("vexa_nao_existe"); }, "não existe no servidor"},
        {"user", [](ServerSettings& s) { s.user = QStringLiteral("ninguem"); }, "o usuário ninguem não existe"},
        {"password", [](ServerSettings& s) { s.user = QStringLiteral("vexa_senha"); }, "recusou o usuário vexa_senha"},
        {"other program", [&](ServerSettings& s) { s.database = other.name(); }, "não é um banco de dados do VEXA"},
    };
    qputenv("PGPASSFILE", "/nonexistent/pgpass");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const ProgramFolder folder(dir.path());
        ServerSettings s = cluster;
        s.database = QStringLiteral("postgres");
        c.change(s);
        QString error;
        ASSERT_TRUE(storage::writeConnectionFile(folder, s, &error));
        QStringList handled;
        ScriptedPrompter prompter;
        {
            storage::DataModule module(folder, [&](const QString& m) { handled << m; });
            EXPECT_FALSE(module.startUp(nullptr, prompter).opened);
        }
        ASSERT_EQ(handled.size(), 1);
        EXPECT_TRUE(handled[0].contains(QString::fromUtf8(c.reason))) << handled[0].toStdString();
        EXPECT_FALSE(storage::isOpen());
        EXPECT_FALSE(QFile::exists(folder.dbFile()));
    }
    qunsetenv("PGPASSFILE");
}

TEST(ServerConnection, ThePasswordComesFromThePasswordFile) {
    SKIP_UNLESS_ON_SERVER();
    QTemporaryDir dir;
    ServerDatabase db;
    ServerSettings s = db.settings();
    s.user = QStringLiteral("vexa_senha");
    const QString passfile = dir.filePath(QStringLiteral("pgpass"));
    writeText(passfile, "*:*:*:vexa_senha:vexa-senha-de-teste\n");
    QFile::setPermissions(passfile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    qputenv("PGPASSFILE", passfile.toLocal8Bit());
    const ProgramFolder folder(dir.filePath(QStringLiteral("home")));
    QString error;
    ASSERT_TRUE(storage::writeConnectionFile(folder, s, &error));
    EXPECT_TRUE(storage::open(folder, &error)) << error.toStdString();
    storage::close();
    writeText(passfile, "*:*:*:vexa_senha:errada\n");
    EXPECT_FALSE(storage::open(folder, &error));
    EXPECT_TRUE(error.contains(QStringLiteral("recusou o usuário vexa_senha"))) << error.toStdString();
    qunsetenv("PGPASSFILE");
}

TEST(ServerInit, LaysOutAnEmptyDatabaseAndRefusesOneThatHoldsTheTablesUnlessForced) {
    SKIP_UNLESS_ON_SERVER();
    ServerDatabase db(ServerDatabase::Content::Empty);
    QTemporaryDir dir;
    const ProgramFolder folder(dir.filePath(QStringLiteral("home")));
    const ProcessResult done = runStation(QStringLiteral("vexa-cli"), {"--home", folder.root(), "init", "--postgres", db.connection()});
    ASSERT_EQ(done.code, 0) << done.output.toStdString();
    EXPECT_TRUE(storage::hasConnectionFile(folder));
    EXPECT_FALSE(QFile::exists(folder.dbFile()));
    EXPECT_FALSE(readFileText(storage::connectionFilePath(folder)).contains(QStringLiteral("password")));
    ASSERT_TRUE(storage::open(folder, nullptr));
    EXPECT_EQ(OfficeTest::value(QStringLiteral("SELECT Versao FROM Controle")).toString(), QStringLiteral("979"));
    EXPECT_GT(OfficeTest::value(QStringLiteral("SELECT count(*) FROM Municipios")).toInt(), 0);
    OfficeTest::exec(QStringLiteral("INSERT INTO Contribuintes (IE, RazaoSocial) VALUES ('290000009', 'X')"));
    storage::close();

    // A second folder on the same database: refused, the rows untouched; with --force made anew.
    QTemporaryDir second;
    const ProcessResult refused = runStation(QStringLiteral("vexa-cli"), {"--home", second.path(), "init", "--postgres", db.connection()});
    EXPECT_EQ(refused.code, 1);
    EXPECT_TRUE(refused.output.contains(QStringLiteral("--force"))) << refused.output.toStdString();
    EXPECT_FALSE(storage::hasConnectionFile(ProgramFolder(second.path())));
    const ProcessResult forced =
        runStation(QStringLiteral("vexa-cli"), {"--home", second.path(), "init", "--force", "--postgres", db.connection()});
    EXPECT_EQ(forced.code, 0) << forced.output.toStdString();
    ASSERT_TRUE(storage::open(ProgramFolder(second.path()), nullptr));
    EXPECT_EQ(OfficeTest::value(QStringLiteral("SELECT count(*) FROM Contribuintes")).toInt(), 0);
    storage::close();

    // A connection that cannot be used changes nothing in the folder.
    const ProcessResult wrong = runStation(QStringLiteral("vexa-cli"), {"--home", dir.filePath("outra"), "init", "--postgres", "host=x password=y dbname=z"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("outra/DB/conexao.ini"))));
}

} // namespace

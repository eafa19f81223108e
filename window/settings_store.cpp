#include "window/settings_store.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include "window/error_box.h"

namespace nuvelo {

std::filesystem::path UserSettingsFolder() {
  return QFile::encodeName(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/nuvelo"))
      .toStdString();
}

SettingsStore::SettingsStore(const RunState& run, const ErrorBox& errors)
    : run_(run), errors_(errors), store_(UserSettingsFolder()) {}

void SettingsStore::Load(std::vector<std::string>& problems) {
  UserStore::Contents contents = store_.Read();
  places_ = std::move(contents.Places);
  settings_ = contents.Settings;
  stored_ = std::move(contents.Settings);
  problems.insert(problems.end(), contents.Problems.begin(), contents.Problems.end());
  *dialogFolder_ = QString::fromStdString(settings_.LastFolder);
}

void SettingsStore::ReadPlaces(std::vector<std::string>& problems) { places_ = store_.ReadPlaces(problems); }

void SettingsStore::SavePlaces(const std::vector<SavedPlace>& places, std::vector<std::string>& problems) {
  places_ = store_.SavePlaces(places_, places, problems);
}

void SettingsStore::Save() noexcept {
  errors_.Guard([&] {
    settings_.MoonAgeHour = run_.MoonAgeHour;
    settings_.Decimals = run_.DecimalsMode;
    settings_.LastFolder = dialogFolder_->toStdString();
    std::vector<std::string> problems;
    store_.SaveSettings(stored_, settings_, problems);
    stored_ = settings_;
    errors_.Show(problems);
  });
}

QString SettingsStore::StartFolder() const {
  if (!dialogFolder_->isEmpty() && QFileInfo(*dialogFolder_).isDir()) return *dialogFolder_;
  const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!documents.isEmpty() && QFileInfo(documents).isDir()) return documents;
  return QDir::homePath();
}

}  // namespace nuvelo

/*
 * Bakes content files into data files, running only those whose inputs, generator code or outputs
 * changed since the manifest was saved. Plan makes a Task for each chosen file and marks the due
 * ones, and RunDueTasks runs these with their results held in memory. Only once RefuseClashes has
 * settled which source owns each output are stale files removed and new ones written. An error in
 * a task is kept in that task, so the others go on.
 */
#include "tools/bake/core/bakery.h"

#include <algorithm>
#include <atomic>
#include <thread>

#include "platform/core/files.h"
#include "tools/bake/core/generator.h"
#include "tools/bake/core/manifest.h"

namespace tools {
namespace {

namespace fs = std::filesystem;

/// A content file on its way through one bake.
struct Task {
    std::string source;
    std::string name;  ///< Its resource path, if it is a recipe.
    std::string kind;  ///< Empty for a file that is copied.
    const Generator* generator = nullptr;

    // Starts as the record of the last bake; Run replaces its inputs and outputs only on success.
    BakeRecord record;
    bool isDue = false;
    // The new files' bytes, held until Commit so that a clash can still stop them from being
    // written.
    std::map<std::string, std::string> made;
    std::string error;

    bool RunsAlone() const { return generator && generator->threading == Generator::Threading::Alone; }
};

// True for a leading underscore in the file's name or any folder's: "_shared/a.json" and
// "cars/_sounds.json" both count.
bool IsOnlyAnIngredient(const std::string& source) {
    return source.starts_with('_') || source.find("/_") != source.npos;
}

// A folder is given without a slash at its end: "cars" takes "cars/a.json" but not "cars2/a.json".
bool IsChosen(const std::string& source, const std::vector<std::string>& only) {
    return only.empty() || std::ranges::any_of(only, [&](const std::string& chosen) {
               return source == chosen || (source.starts_with(chosen) && source[chosen.size()] == '/');
           });
}

// "Cars/X.vehicles.json" gets the kind "vehicles" and the name "Cars/X". A file without such a
// double extension is copied. An unknown kind leaves the generator null, which Run reports.
Task TaskFor(const std::string& source) {
    Task task{.source = source};
    const fs::path path(source);
    if (path.extension() == ".json" && path.stem().has_extension()) {
        task.kind = path.stem().extension().string().substr(1);
        task.name = (path.parent_path() / path.stem().stem()).generic_string();
        task.generator = Generator::Find(task.kind);
    }
    return task;
}

// Exceptions must not leave this function, as one that escaped a worker thread would end the
// program.
void Run(Task& task, const fs::path& content) {
    try {
        Job job(content, task.source, task.name);
        const std::string bytes = job.Read(task.source);
        if (task.kind.empty()) {
            job.Write(task.source, bytes);
        } else if (task.generator) {
            task.generator->bake(job);
        } else {
            Fail("no generator bakes \"{}\" recipes", task.kind);
        }
        // Reached only if nothing was thrown, so a failed task still has its former outputs for
        // RefuseClashes to protect.
        task.record.inputs = job.Inputs();
        task.made = job.Outputs();
        task.record.outputs.clear();
        for (const auto& [file, made] : task.made) task.record.outputs.push_back(file);
    } catch (const ContentError& error) {
        task.error = error.what();
    } catch (const std::exception& error) {
        task.error = fmt::format("content/{}: {}", task.source, error.what());
    }
}

class Bakery {
public:
    explicit Bakery(const BakeFolders& folders)
        : folders_(folders),
          manifestFile_(folders.data.string() + ".manifest"),
          before_(LoadManifest(manifestFile_)),
          code_(folders.repository) {}

    // RefuseClashes has to fill makers_ before stale files are sought, or files still in use would
    // be removed. The result is moved out, so a Bakery serves for one bake.
    BakeResult Bake() {
        Plan();
        RunDueTasks();
        RefuseClashes();
        fs::create_directories(folders_.data);
        RemoveStaleOutputs();
        Commit();
        return std::move(result_);
    }

private:
    void Plan() {
        for (const std::string& source : FilesBelow(folders_.content)) {
            // A source that is skipped gets no task, so outputs it made in an earlier bake count
            // as stale unless another task makes them.
            if (IsOnlyAnIngredient(source) || !IsChosen(source, folders_.only)) continue;
            Task& task = tasks_.emplace_back(TaskFor(source));
            if (const auto known = before_.find(source); known != before_.end()) task.record = known->second;
            const Fingerprint code = task.generator ? code_.Of(task.generator->sourceFile) : 0;
            // Compared before the new fingerprint replaces the old one below. A new source has no
            // inputs on record and is therefore due.
            task.isDue = code != task.record.code || !IsUpToDate(task.record);
            task.record.code = code;
        }
    }

    bool IsUpToDate(const BakeRecord& record) {
        const auto isUnchanged = [&](const auto& input) {
            // Each input is fingerprinted once and then looked up, as many recipes may share one.
            // This runs in Plan, before there are threads, so the map needs no lock.
            const auto [print, isNew] = inputs_.try_emplace(input.first);
            if (isNew) print->second = FingerprintOfInput(folders_.content, input.first);
            return print->second == input.second;
        };
        const auto exists = [&](const std::string& output) { return fs::exists(folders_.data / output); };
        return !record.inputs.empty() && std::ranges::all_of(record.inputs, isUnchanged) &&
               std::ranges::all_of(record.outputs, exists);
    }

    void RunDueTasks() {
        std::vector<Task*> parallel;
        for (Task& task : tasks_) {
            if (!task.isDue) continue;
            if (task.RunsAlone()) {
                Run(task, folders_.content);
            } else {
                parallel.push_back(&task);
            }
        }
        // The counter and the list outlive the workers, whose destructors join at the end of this
        // function. Each index is handed out once, so no two threads touch the same task.
        std::atomic<size_t> next = 0;
        std::vector<std::jthread> workers;
        // hardware_concurrency may be 0, hence the minimum of one. Three tasks on eight cores
        // start three workers.
        while (workers.size() < std::min<size_t>(parallel.size(), std::max(1u, std::thread::hardware_concurrency()))) {
            workers.emplace_back([&] {
                for (size_t i = next++; i < parallel.size(); i = next++) Run(*parallel[i], folders_.content);
            });
        }
    }

    /// A failed task keeps its last good outputs, unless another one now makes them.
    void RefuseClashes() {
        // Tasks without an error claim their outputs first, and of two that make the same file the
        // earlier keeps it. The second loop adds what failed tasks made, but emplace leaves
        // existing claims alone.
        for (Task& task : tasks_) {
            if (!task.error.empty()) continue;
            for (const std::string& output : task.record.outputs) {
                const auto [maker, isFirst] = makers_.emplace(output, task.source);
                if (isFirst) continue;
                task.error = fmt::format("content/{}: content/{} also makes {}", task.source, maker->second, output);
            }
        }
        for (const Task& task : tasks_) {
            for (const std::string& output : task.record.outputs) makers_.emplace(output, task.source);
        }
    }

    /// Only files that an earlier bake wrote are ever removed.
    void RemoveStaleOutputs() {
        for (const auto& [source, record] : before_) {
            for (const std::string& output : record.outputs) {
                // remove returns false for a file that was already gone, which is then not
                // reported.
                if (makers_.contains(output) || !fs::remove(folders_.data / output)) continue;
                result_.removed.push_back(output);
                // Climbs from the file's folder while folders are empty. The path is relative, so
                // it ends before the data folder itself.
                for (fs::path folder = fs::path(output).parent_path();
                     !folder.empty() && fs::is_empty(folders_.data / folder); folder = folder.parent_path()) {
                    fs::remove(folders_.data / folder);
                }
            }
        }
    }

    void Commit() {
        Manifest after;
        for (Task& task : tasks_) {
            if (!task.error.empty()) {
                result_.errors.push_back(task.error);
                // Empty inputs make IsUpToDate fail, so the next bake tries again. The outputs
                // stay on record, so that they can still be found and removed later.
                task.record.inputs.clear();
            } else if (task.isDue) {
                for (const auto& [file, bytes] : task.made) WriteIfChanged(folders_.data / file, bytes);
                result_.baked.push_back(task.source);
            }
            after[task.source] = task.record;
        }
        // Saved last: if writing a file fails, the old manifest remains and the next bake does not
        // take unfinished work for done.
        if (after != before_) SaveManifest(manifestFile_, after);
    }

    static void WriteIfChanged(const fs::path& file, const std::string& bytes) {
        if (ReadFile(file) == bytes) return;
        if (const FileResult written = WriteFileAtomically(file, bytes); !written) Fail("{}", written.error);
    }

    const BakeFolders& folders_;
    const fs::path manifestFile_;
    const Manifest before_;
    CodeFingerprints code_;
    std::map<std::string, Fingerprint> inputs_;
    std::vector<Task> tasks_;
    std::map<std::string, std::string> makers_;  ///< The content file behind each data file.
    BakeResult result_;
};

}  // namespace

BakeResult Bake(const BakeFolders& folders) { return Bakery(folders).Bake(); }

}  // namespace tools

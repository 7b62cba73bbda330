// Tasks, announcements and requests; one announcement or request is open at a time.
import { useState } from "react";
import { dueTone, priorityTone, requestTone } from "./homeRules";
import { openTaskCount, pendingRequestCount, sampleAnnouncements, sampleRequests, sampleTasks, unreadCount } from "./homeSample";

type View = "tasks" | "updates" | "requests";
const SWITCHES: { view: View; label: string; count: number }[] = [
  { view: "tasks", label: "Tasks", count: openTaskCount },
  { view: "updates", label: "Updates", count: unreadCount },
  { view: "requests", label: "Requests", count: pendingRequestCount },
];

export function ActivityPanel() {
  const [view, setView] = useState<View>("tasks");
  const [open, setOpen] = useState<string | null>(null);
  const toggle = (id: string) => setOpen((current) => (current === id ? null : id));

  return (
    <section className="home-card home-panel">
      <header className="home-card-head">
        <div className="home-switch" role="tablist">
          {SWITCHES.map(({ view: option, label, count }) => (
            <button key={option} role="tab" aria-selected={view === option} onClick={() => setView(option)}>
              {label}
              {count > 0 && <span className="home-badge">{count}</span>}
            </button>
          ))}
        </div>
      </header>
      <ul className="home-entries">
        {view === "tasks" &&
          sampleTasks.map((task) => (
            <li key={task.id} className={`home-task${task.done ? " done" : ""}`}>
              <span className={`home-check${task.done ? " ticked" : ""}`} aria-checked={task.done} role="checkbox" />
              <span className={`home-prio tone-${priorityTone(task.prio)}`} />
              <span className="home-entry-text">
                <strong>{task.title}</strong>
                <small>{task.by}</small>
              </span>
              <span className={`home-due tone-${dueTone(task.due)}`}>{task.due}</span>
            </li>
          ))}
        {view === "updates" &&
          sampleAnnouncements.map((entry) => (
            <li key={entry.id} className={`home-update${entry.read ? "" : " unread"}`} onClick={() => toggle(entry.id)}>
              {!entry.read && <span className="home-unread-dot" />}
              <span className="home-entry-text">
                <strong>{entry.title}</strong>
                {entry.important && <span className="home-important">Important</span>}
                <small>{`${entry.author} · ${entry.date}`}</small>
                {open === entry.id && <p className="home-entry-body">{entry.body}</p>}
              </span>
            </li>
          ))}
        {view === "requests" &&
          sampleRequests.map((entry) => (
            <li key={entry.id} className="home-request" onClick={() => toggle(entry.id)}>
              <span className="home-entry-text">
                <small>{entry.ref}</small>
                <strong>{entry.title}</strong>
                <small>{`${entry.to} · ${entry.amt}`}</small>
                {open === entry.id && (
                  <span className="home-note">
                    {entry.note ? entry.note : <em>No response yet.</em>}
                    {entry.by && <span>{`— ${entry.by}`}</span>}
                  </span>
                )}
              </span>
              <span className={`home-status-label tone-${requestTone(entry.status)}`}>{entry.status}</span>
            </li>
          ))}
      </ul>
      <footer className="home-panel-foot">
        <button className="home-button">View archive</button>
        <button className="home-button">Quick add</button>
      </footer>
    </section>
  );
}

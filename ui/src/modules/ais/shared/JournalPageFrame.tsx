// The journal pages' frame: the title band with its actions, then the page's own content.
import type { ReactNode } from "react";
import "../../../kit/motion.css";
import "./journal.css";

interface JournalPageFrameProps {
  title: string;
  subtitle: string;
  actions: ReactNode;
  children: ReactNode;
}

export function JournalPageFrame({ title, subtitle, actions, children }: JournalPageFrameProps) {
  return (
    <div className="ais-page">
      <div className="ais-page-inner">
        <header className="ais-page-head af">
          <div>
            <h1>{title}</h1>
            <p>{subtitle}</p>
          </div>
          <div className="ais-page-actions">{actions}</div>
        </header>
        <main className="af">{children}</main>
      </div>
    </div>
  );
}

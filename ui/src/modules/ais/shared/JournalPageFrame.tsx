// The journal pages' frame: fonts, the title band with its actions, then the page's own content.
import type { ReactNode } from "react";
import { AisAnimations } from "./AisAnimations";

interface JournalPageFrameProps {
  title: string;
  subtitle: string;
  actions: ReactNode;
  children: ReactNode;
}

export function JournalPageFrame({ title, subtitle, actions, children }: JournalPageFrameProps) {
  return (
    <div className="ais-page">
      <AisAnimations />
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

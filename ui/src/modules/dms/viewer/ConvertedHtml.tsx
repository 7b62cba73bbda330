// Converted document HTML, sanitised before it reaches the page. Links inside it are never
// followed in the app.
import { useMemo, type CSSProperties } from "react";
import { sanitizeHtml } from "../lib/sanitizeHtml";

export function ConvertedHtml({ html, className, style }: { html: string; className: string; style?: CSSProperties }) {
  const clean = useMemo(() => sanitizeHtml(html), [html]);
  return (
    <div
      className={className}
      style={style}
      onClick={(event) => {
        if ((event.target as HTMLElement).closest("a")) event.preventDefault();
      }}
      dangerouslySetInnerHTML={{ __html: clean }}
    />
  );
}

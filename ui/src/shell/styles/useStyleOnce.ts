import { useEffect } from "react";

/** Adds a style element with `id` to the document the first time any page asks for it. */
export function useStyleOnce(id: string, css: string): void {
  useEffect(() => {
    if (document.getElementById(id)) return;
    const style = document.createElement("style");
    style.id = id;
    style.textContent = css;
    document.head.appendChild(style);
  }, [id, css]);
}

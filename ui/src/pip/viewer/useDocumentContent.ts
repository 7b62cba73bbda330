// Loads one document's content for the viewer. A load that finishes after the document changed is
// dropped and its object URLs revoked; the URLs of the shown content are revoked on change and on
// removal.
import { useEffect, useState } from "react";
import type { DisplayKind } from "../rules/kinds";
import { fetchRaw } from "./fetchRaw";
import { pipHost } from "./pipHost";

export type PipContent = { kind: "url"; url: string; poster: string | null };

export interface ContentState {
  content: PipContent | null;
  error: string | null;
}

const EMPTY: ContentState = { content: null, error: null };

interface Loaded extends ContentState {
  /** The load this state belongs to. */
  key: string;
}

function urlsOf(content: PipContent | null): string[] {
  if (!content) return [];
  return [content.url, content.poster].filter((url): url is string => url !== null);
}

async function loadContent(kind: DisplayKind, companyId: string, docId: string, token: string): Promise<PipContent> {
  const size = kind === "presentation" ? "lg" : "full";
  const url = URL.createObjectURL(await fetchRaw(companyId, docId, size, token));
  let poster: string | null = null;
  if (kind === "video") {
    poster = await fetchRaw(companyId, docId, "lg", token).then(
      (blob) => URL.createObjectURL(blob),
      () => null,
    );
  }
  return { kind: "url", url, poster };
}

const messageOf = (error: unknown) => (error instanceof Error && error.message !== "" ? error.message : "Load failed");

export function useDocumentContent(docId: string, kind: DisplayKind, companyId: string): ContentState {
  const key = `${companyId}/${docId}`;
  const [state, setState] = useState<Loaded>({ ...EMPTY, key: "" });

  useEffect(() => {
    let current = true;
    let shown: PipContent | null = null;
    if (docId !== "" && companyId !== "") {
      void (async () => {
        const token = await pipHost.token();
        if (!current || token === "") return;
        try {
          const content = await loadContent(kind, companyId, docId, token);
          if (!current) {
            urlsOf(content).forEach((url) => URL.revokeObjectURL(url));
            return;
          }
          shown = content;
          setState({ content, error: null, key });
        } catch (error) {
          if (current) setState({ content: null, error: messageOf(error), key });
        }
      })();
    }
    return () => {
      current = false;
      urlsOf(shown).forEach((url) => URL.revokeObjectURL(url));
    };
    // The kind follows the document; a load is for one document of one company.
    // eslint-disable-next-line react-hooks/exhaustive-deps
  }, [key]);

  return state.key === key ? state : EMPTY;
}

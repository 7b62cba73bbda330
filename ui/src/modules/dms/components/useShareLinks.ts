// The share pop-up's links of one document: read when the pop-up opens, made and revoked only on
// the user's press, each write told by the library's write rule and followed by a fresh list.
import { useCallback, useEffect, useRef, useState } from "react";
import { isStopped, readOfPage } from "../../../kit/pageReads";
import { dmsApi } from "../api/dmsApi";
import { libraryWrite, useLibraryWriting } from "../state/libraryWrite";
import { makeShareLink, readShareLinks, type ShareLinkView } from "./shareLink";

export type ShareLinks = { state: "loading" } | { state: "failed" } | { state: "loaded"; links: ShareLinkView[] };

export function useShareLinks(docId: string) {
  const [links, setLinks] = useState<ShareLinks>({ state: "loading" });
  const writing = useLibraryWriting();
  const reads = useRef(0);

  // The newest read wins; one started before a write does not overwrite the list read after it.
  const reload = useCallback(async () => {
    const read = ++reads.current;
    await readOfPage((signal) => readShareLinks(docId, dmsApi, signal)).then(
      (found) => read === reads.current && setLinks({ state: "loaded", links: found }),
      (error: unknown) => {
        if (isStopped(error)) return;
        console.error("share links:", error);
        if (read === reads.current) setLinks({ state: "failed" });
      },
    );
  }, [docId]);

  useEffect(() => {
    void reload();
    return () => {
      reads.current += 1;
    };
  }, [reload]);

  const create = async () => {
    if ((await libraryWrite(() => makeShareLink(docId, dmsApi), { reread: reload })).ok) await reload();
  };
  const revoke = async (linkId: string) => {
    if ((await libraryWrite(() => dmsApi.revokeShareLink(linkId), { label: "write.deleting", reread: reload })).ok) await reload();
  };

  return { links, writing, reload, create, revoke };
}

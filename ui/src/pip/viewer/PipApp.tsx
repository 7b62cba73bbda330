// The viewer window's page: one document at a time from the list the main window hands over, with
// previous/next, client and kind filters, and the window's own settings.
import { useCallback, useEffect, useMemo, useRef, useState } from "react";
import { emit, listen, type Size } from "../../bridge";
import { PIP_DELETED_EVENT, PIP_EXPAND_EVENT, PIP_LOAD_EVENT, PIP_RENAMED_EVENT, PIP_PREF_KEYS, defaultPipSettings, type PipDoc, type PipSettings } from "../records";
import { displayKind } from "../rules/kinds";
import { filterPipDocs, barTitle, currentAfterClientChoice, pipClientNames, shownPipDoc, stepPipDoc } from "../rules/navigation";
import { readPipAuth, readPipDeleted, readPipPayload, readPipRenamed, readPipSettings } from "../rules/readRecords";
import { applyPipPayload, clearPipSession, dropPipDoc, emptyPipList, renamePipDoc, startCompanyId, toggleKind, type PipListState } from "../rules/viewerList";
import {
  RATIO_GUARD_MS,
  fitToScreen,
  logicalScreen,
  ratioCorrection,
  resetSize,
  snapTarget,
  usableRatio,
  type Corner,
} from "../rules/windowSize";
import { PipClientMenu } from "./PipClientMenu";
import { PipDocumentViewer } from "./PipDocumentViewer";
import { PipKindMenu } from "./PipKindMenu";
import { PipSettingsPanel } from "./PipSettingsPanel";
import { pipHost } from "./pipHost";
import { pipTextLanguage, pipTexts } from "./pipTexts";
import { keepToken } from "./sessionToken";
import { useViewerContent } from "./useViewerContent";
import { ViewerContents, type DocRequest } from "./viewerContents";
import "./pip.css";
import "../../kit/motion.css";
import { CutName, Named } from "../../kit/Isolate";

type Panel = "settings" | "client" | "kind" | null;
const BAR_HIDE_MS = 2200;

const requestOf = (doc: PipDoc | null, companyId: string): DocRequest | null =>
  doc && companyId !== "" ? { companyId, docId: doc.id, kind: displayKind(doc.mimeType, doc.title) } : null;

async function sizeOnScreen(size: Size, scale: number): Promise<Size> {
  return fitToScreen(size, logicalScreen(await pipHost.monitorSize(), scale));
}

export function PipApp() {
  const [list, setList] = useState<PipListState>(emptyPipList);
  const [settings, setSettings] = useState<PipSettings>(defaultPipSettings);
  const [fileRatio, setFileRatio] = useState(16 / 9);
  const [panel, setPanel] = useState<Panel>(null);
  const [hover, setHover] = useState(false);
  const [barShown, setBarShown] = useState(false);
  /** The title of a document the server deleted while it was in the list, until the user moves on. */
  const [deleted, setDeleted] = useState<string | null>(null);
  // Files are read only while the window is shown: hidden (at start, from the stored list too) it holds none.
  const [windowShown, setWindowShown] = useState(false);
  const [token] = useState(() => keepToken(() => pipHost.token()));
  const [contents] = useState(() => new ViewerContents(token.get));
  const scale = useRef(1);
  const live = useRef(false);
  const guard = useRef(false);
  const hideTimer = useRef<ReturnType<typeof setTimeout> | undefined>(undefined);
  const latest = useRef({ settings, fileRatio });
  useEffect(() => {
    latest.current = { settings, fileRatio };
  }, [settings, fileRatio]);
  const listNow = useRef(list);
  useEffect(() => {
    listNow.current = list;
  }, [list]);

  // Said by the main window on a deletion, or found by a fetch: the document leaves the list.
  const dropDeleted = useCallback((id: string) => {
    const doc = listNow.current.docs.find((entry) => entry.id === id);
    if (!doc) return;
    setDeleted(doc.title);
    setList((state) => dropPipDoc(state, id));
  }, []);
  useEffect(() => contents.onGone((request) => request.companyId === listNow.current.companyId && dropDeleted(request.docId)), [contents, dropDeleted]);

  const commitSettings = useCallback((next: PipSettings) => {
    setSettings(next);
    pipHost.savePref(PIP_PREF_KEYS.settings, next);
    pipHost.setPinned(next.pinned);
  }, []);

  const applyPayload = useCallback((value: unknown) => {
    const payload = readPipPayload(value);
    const probe = payload && applyPipPayload(emptyPipList(), payload);
    if (!payload || !probe) return;
    if (probe.auth) pipHost.savePref(PIP_PREF_KEYS.auth, probe.auth);
    setList((state) => applyPipPayload(state, payload)?.state ?? state);
  }, []);

  useEffect(() => {
    let mounted = true;
    // Whatever the host says of the window after this page started is newer than the answer to
    // asking it: a page loaded again when its window is shown may have missed the window's show.
    let visibilityHeard = false;
    const stops = [
      listen(PIP_LOAD_EVENT, (payload) => {
        if (readPipPayload(payload)?.docs.length) {
          live.current = true;
          visibilityHeard = true;
          setWindowShown(true);
          token.forget();
          setDeleted(null);
        }
        applyPayload(payload);
        contents.readFailedAgain();
      }),
      listen(PIP_DELETED_EVENT, (payload) => {
        const gone = readPipDeleted(payload);
        if (gone && gone.companyId === listNow.current.companyId) dropDeleted(gone.id);
      }),
      listen(PIP_RENAMED_EVENT, (payload) => {
        const renamed = readPipRenamed(payload);
        if (renamed && renamed.companyId === listNow.current.companyId) setList((state) => renamePipDoc(state, renamed.id, renamed.title));
      }),
      listen("pip:visibility", (shown) => {
        visibilityHeard = true;
        setWindowShown(shown === true);
      }),
      listen("splashscreen:refresh", () => {
        live.current = true;
        visibilityHeard = true;
        setWindowShown(false);
        token.forget();
        setList(clearPipSession);
        setDeleted(null);
        setPanel(null);
      }),
      listen("window:resized", (size: Size) => {
        const { settings: current, fileRatio: ratio } = latest.current;
        if (current.sizeMode !== "ratio" || guard.current) return;
        const corrected = ratioCorrection(size, scale.current, ratio);
        if (!corrected) return;
        guard.current = true;
        pipHost.setSize(corrected, scale.current);
        const next = { ...current, windowWidth: corrected.width, windowHeight: corrected.height };
        setSettings(next);
        pipHost.savePref(PIP_PREF_KEYS.settings, next);
        setTimeout(() => {
          guard.current = false;
        }, RATIO_GUARD_MS);
      }),
    ];
    void pipHost.shown().then((shown) => mounted && !visibilityHeard && setWindowShown(shown));
    void (async () => {
      scale.current = await pipHost.scaleFactor();
      const prefs = await pipHost.prefs();
      if (!mounted) return;
      const stored = readPipSettings(prefs[PIP_PREF_KEYS.settings]);
      if (stored) {
        const size = await sizeOnScreen({ width: stored.windowWidth, height: stored.windowHeight }, scale.current);
        if (!mounted) return;
        setSettings({ ...stored, windowWidth: size.width, windowHeight: size.height });
        pipHost.setSize(size, scale.current);
        pipHost.setPinned(stored.pinned);
      }
      // A live payload or a sign-out since start is newer than anything stored.
      if (live.current) return;
      const companyId = startCompanyId(readPipAuth(prefs[PIP_PREF_KEYS.auth]), readPipPayload(prefs[PIP_PREF_KEYS.docs]));
      if (companyId !== "") setList((state) => ({ ...state, companyId }));
      applyPayload(prefs[PIP_PREF_KEYS.docs]);
    })();
    return () => {
      mounted = false;
      stops.forEach((stop) => stop());
    };
  }, [applyPayload, contents, dropDeleted, token]);

  // Hidden with the pointer over it, the window gets no pointer leave: shown again, it starts plain.
  useEffect(() => {
    const rest = () => {
      clearTimeout(hideTimer.current);
      setHover(false);
      setBarShown(false);
    };
    const stop = listen("pip:visibility", rest);
    document.addEventListener("visibilitychange", rest);
    return () => {
      stop();
      document.removeEventListener("visibilitychange", rest);
      clearTimeout(hideTimer.current);
    };
  }, []);

  const filtered = useMemo(() => filterPipDocs(list.docs, { clientName: list.clientName, kinds: list.kinds }), [list]);
  const shown = shownPipDoc(filtered, list.currentId);
  const nextId = shown ? stepPipDoc(filtered, shown.id, 1) : null;
  const loaded = useViewerContent(
    contents,
    windowShown ? requestOf(shown, list.companyId) : null,
    windowShown ? requestOf(filtered.find((doc) => doc.id === nextId) ?? null, list.companyId) : null,
  );

  const step = (direction: -1 | 1) => {
    const id = stepPipDoc(filtered, shown?.id ?? list.currentId, direction);
    setDeleted(null);
    if (id !== null) setList((state) => ({ ...state, currentId: id }));
  };

  const revealBar = () => {
    setHover(true);
    setBarShown(true);
    clearTimeout(hideTimer.current);
    if (panel === null) hideTimer.current = setTimeout(() => setBarShown(false), BAR_HIDE_MS);
  };

  const togglePanel = (which: Exclude<Panel, null>) => {
    clearTimeout(hideTimer.current);
    setBarShown(true);
    setPanel((open) => (open === which ? null : which));
  };

  const onPagePress = (event: React.PointerEvent) => {
    if (panel !== "client" && panel !== "kind") return;
    if ((event.target as Element).closest(".pip-bar, .pip-panel")) return;
    setPanel(null);
  };

  // A size typed larger than the screen would put every control out of reach.
  const applySize = async () => {
    const size = await sizeOnScreen({ width: settings.windowWidth, height: settings.windowHeight }, scale.current);
    if (size.width !== settings.windowWidth || size.height !== settings.windowHeight) {
      commitSettings({ ...settings, windowWidth: size.width, windowHeight: size.height });
    }
    pipHost.setSize(size, scale.current);
  };

  const snap = async (corner: Corner) => {
    const screen = logicalScreen(await pipHost.monitorSize(), scale.current);
    const target = snapTarget(corner, screen, { width: settings.windowWidth, height: settings.windowHeight });
    pipHost.setPosition(target, scale.current);
  };

  const onNaturalSize = useCallback((width: number, height: number) => {
    const ratio = usableRatio(width, height);
    if (ratio !== null) setFileRatio(ratio);
  }, []);

  const clientNames = pipClientNames(list.clients, list.docs);
  const barVisible = barShown || panel !== null;

  return (
    <div
      className="pip-card"
      onPointerMove={revealBar}
      onPointerLeave={() => setHover(false)}
      onPointerDownCapture={onPagePress}
    >
      <div className="pip-backdrop" aria-hidden />
      <div className="pip-content">
        {shown ? (
          <PipDocumentViewer
            docId={shown.id}
            kind={displayKind(shown.mimeType, shown.title)}
            mimeType={shown.mimeType}
            fileName={shown.title}
            thumb={shown.thumb}
            loaded={loaded}
            onNaturalSize={onNaturalSize}
          />
        ) : (
          <div className="pip-empty">{barTitle(list.docs, null)}</div>
        )}
      </div>
      {deleted !== null && (
        <div className="pip-notice" role="status" data-testid="pip-notice" lang={pipTextLanguage()} dir="auto">
          <strong>{pipTexts.t("pip.deleted")}</strong>
          <Named text={deleted} />
        </div>
      )}
      {hover && (
        <>
          <div className="pip-top-shade" aria-hidden />
          <div className="pip-drag-strip" data-drag-region="move" data-testid="pip-drag-strip">
            <span className="pip-dots" aria-hidden>
              •••••
            </span>
          </div>
          <div className="pip-window-buttons">
            <button type="button" aria-label="Expand" onClick={() => void emit(PIP_EXPAND_EVENT, { doc: shown }).catch(() => undefined)}>
              ⤢
            </button>
            <button type="button" aria-label="Close" className="pip-close" onClick={() => pipHost.hide()}>
              ×
            </button>
          </div>
        </>
      )}
      {panel === "settings" && (
        <PipSettingsPanel
          key={`${settings.windowWidth}x${settings.windowHeight}`}
          settings={settings}
          fileRatio={fileRatio}
          onChange={commitSettings}
          onApply={() => void applySize()}
          onReset={() => {
            const next = resetSize(settings);
            commitSettings(next);
            pipHost.setSize({ width: next.windowWidth, height: next.windowHeight }, scale.current);
          }}
          onSnap={(corner) => void snap(corner)}
          onClose={() => setPanel(null)}
        />
      )}
      {panel === "client" && (
        <PipClientMenu
          names={clientNames}
          selected={list.clientName}
          onChoose={(name) => {
            setList((state) => ({ ...state, clientName: name, currentId: currentAfterClientChoice(state.docs, name, state.currentId) }));
            setDeleted(null);
            setPanel(null);
          }}
        />
      )}
      {panel === "kind" && (
        <PipKindMenu
          active={list.kinds}
          onToggle={(kind) => setList((state) => ({ ...state, kinds: toggleKind(state.kinds, kind) }))}
          onClear={() => setList((state) => ({ ...state, kinds: [] }))}
        />
      )}
      <div className={`pip-bar${barVisible ? " pip-bar-shown" : ""}`} data-testid="pip-bar">
        <button type="button" className="pip-client-button" onClick={() => togglePanel("client")}>
          <CutName inline text={list.clientName || "Client"} maxWidth={120} /> ▾
        </button>
        <button type="button" aria-label="Previous" onClick={() => step(-1)}>
          ‹
        </button>
        <span className="pip-title" data-testid="pip-title">
          <Named text={barTitle(list.docs, shown)} />
        </span>
        <button type="button" aria-label="Next" onClick={() => step(1)}>
          ›
        </button>
        <button type="button" aria-label="Type filter" className="pip-kind-button" onClick={() => togglePanel("kind")}>
          ☰{list.kinds.length > 0 && <span className="pip-count">{list.kinds.length}</span>}
        </button>
        <button type="button" aria-label="Settings" onClick={() => togglePanel("settings")}>
          ⚙
        </button>
      </div>
    </div>
  );
}

// What a card and a list row share: the correspondent's name, the format label, the share count
// and the five action buttons.
import { Archive, Eye, PictureInPicture2, Share2, Trash2 } from "lucide-react";
import type { CSSProperties, MouseEvent } from "react";
import { usePipController } from "../pip";
import { useAtomValue } from "../../../shell/state/jotai";
import { clientNameOf } from "../lib/helpers";
import { mimeLabel } from "../lib/mimeLabel";
import { clientsAtom } from "../state/dmsAtoms";
import type { DmsDocument } from "../state/types";
import { useDocActions } from "./useDocActions";
import { COLOURS } from "../../../kit/tokens";

export interface DocItemProps {
  doc: DmsDocument;
  onView: (doc: DmsDocument) => void;
  onShare: (doc: DmsDocument, anchor: HTMLElement | null) => void;
  onArchive?: (doc: DmsDocument) => void;
  onDelete?: (doc: DmsDocument) => void;
  onPip?: (doc: DmsDocument) => void;
}

export function useDocFacts(doc: DmsDocument) {
  const clients = useAtomValue(clientsAtom);
  return {
    clientName: clientNameOf(doc.client, clients),
    format: doc.mimeType || doc.title ? mimeLabel(doc.mimeType, doc.title) : "",
    shares: doc.sharedUsers.length + doc.sharedRoles.length,
  };
}

const buttonStyle = (danger: boolean): CSSProperties => ({
  flex: 1,
  height: 30,
  border: `1px solid ${COLOURS.plainf0}`,
  borderRadius: 8,
  background: COLOURS.surface,
  color: danger ? COLOURS.danger : COLOURS.grey700,
  display: "inline-flex",
  alignItems: "center",
  justifyContent: "center",
  cursor: "pointer",
});

export function DocActionButtons({ doc, onView, onShare, onArchive, onDelete, onPip, withHints }: DocItemProps & { withHints: boolean }) {
  const pip = usePipController();
  const { archiveDoc, deleteDoc } = useDocActions();
  const stop = (action: (target: HTMLElement) => void) => (event: MouseEvent<HTMLButtonElement>) => {
    event.stopPropagation();
    action(event.currentTarget);
  };
  const buttons = [
    { label: "View", icon: Eye, run: () => onView(doc) },
    { label: "PiP", icon: PictureInPicture2, run: () => (onPip ? onPip(doc) : void pip.openPip(doc)) },
    { label: "Archive", icon: Archive, run: () => (onArchive ? onArchive(doc) : void archiveDoc(doc)) },
    { label: "Share", icon: Share2, run: (target: HTMLElement) => onShare(doc, target) },
    { label: "Delete", icon: Trash2, run: () => (onDelete ? onDelete(doc) : void deleteDoc(doc)), danger: true },
  ];
  return (
    <div style={{ display: "flex", gap: 6 }}>
      {buttons.map(({ label, icon: Icon, run, danger }) => (
        <button key={label} type="button" aria-label={label} title={withHints ? label : undefined} onClick={stop(run)} style={buttonStyle(Boolean(danger))}>
          <Icon size={14} />
        </button>
      ))}
    </div>
  );
}

// The entry forms' attached library documents: the add button, one chip per document and the picker.
import { Paperclip, X } from "lucide-react";
import { useState } from "react";
import type { Dispatch, SetStateAction } from "react";
import type { DmsDocument } from "../../dms";
import { DmsPickerModal } from "../docPicker";
import { Button } from "../../../kit/Button";
import { attachDocument } from "./manualLines";

interface AttachedDocumentsProps {
  documents: readonly DmsDocument[];
  onChange: Dispatch<SetStateAction<DmsDocument[]>>;
  addLabel: string;
}

export function AttachedDocuments({ documents, onChange, addLabel }: AttachedDocumentsProps) {
  const [pickerOpen, setPickerOpen] = useState(false);
  return (
    <div className="ais-docs">
      <Button variant="secondary" onClick={() => setPickerOpen(true)}>
        <Paperclip size={14} /> {addLabel}
      </Button>
      {documents.map((doc) => (
        <span key={doc.id} className="ais-doc-chip">
          <Paperclip size={12} />
          <span className="ais-doc-title">{doc.title}</span>
          <button type="button" aria-label={`Detach ${doc.title}`} onClick={() => onChange((list) => list.filter((d) => d.id !== doc.id))}>
            <X size={12} />
          </button>
        </span>
      ))}
      <DmsPickerModal
        open={pickerOpen}
        onClose={() => setPickerOpen(false)}
        onSelect={(doc) => {
          onChange((list) => attachDocument(list, doc));
          setPickerOpen(false);
        }}
      />
    </div>
  );
}

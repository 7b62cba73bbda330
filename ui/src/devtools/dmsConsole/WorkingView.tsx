import { useState } from "react";
import { ClientsPanel } from "./ClientsPanel";
import type { DmsApi } from "./dmsClient";
import { DocumentDetail } from "./DocumentDetail";
import { DocumentList } from "./DocumentList";
import { TagsPanel } from "./TagsPanel";
import { UploadCard } from "./UploadCard";
import { useConsoleData } from "./useConsoleData";

interface Props {
  api: DmsApi;
  companyId: string;
  showUpload: boolean;
  onUploadDone: () => void;
}

export function WorkingView({ api, companyId, showUpload, onUploadDone }: Props) {
  const data = useConsoleData(api, companyId);
  const [side, setSide] = useState<"tags" | "clients">("tags");
  const [selected, setSelected] = useState<string | null>(null);

  return (
    <div className="dms-work">
      <div className="dms-side">
        <div className="dms-row">
          <button aria-pressed={side === "tags"} onClick={() => setSide("tags")}>
            Tags
          </button>
          <button aria-pressed={side === "clients"} onClick={() => setSide("clients")}>
            Clients
          </button>
        </div>
        {side === "tags" ? <TagsPanel api={api} companyId={companyId} data={data} /> : <ClientsPanel api={api} companyId={companyId} data={data} />}
      </div>
      <div className="dms-main">
        {showUpload && <UploadCard api={api} companyId={companyId} data={data} onDone={onUploadDone} />}
        <DocumentList data={data} selected={selected} onSelect={setSelected} />
      </div>
      {selected && (
        <DocumentDetail
          key={selected}
          api={api}
          companyId={companyId}
          id={selected}
          onDeleted={() => {
            setSelected(null);
            void data.reloadDocuments();
          }}
        />
      )}
    </div>
  );
}

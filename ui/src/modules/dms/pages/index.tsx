import { DmsErrorBoundary } from "../components/DmsErrorBoundary";
import { DocumentLibrary } from "../components/library/DocumentLibrary";

export default function DmsIndexPage() {
  return (
    <DmsErrorBoundary>
      <DocumentLibrary />
    </DmsErrorBoundary>
  );
}

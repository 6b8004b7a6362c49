// The libraries the page's script uses for the designer's files, put into the page as one script
// (web/CMakeLists.txt bundles them with esbuild): fflate unpacks an .xlsx workbook's zip
// container, write-excel-file writes the tables' workbooks and dxf-writer the 超高方式图's DXF
// drawing. What they write is what the core built; they only put it into the file's form.
import { unzipSync } from 'fflate';
import writeXlsxFile from 'write-excel-file/universal';
import Drawing from 'dxf-writer';

window.PageLibraries = { unzipSync: unzipSync, writeXlsxFile: writeXlsxFile, Drawing: Drawing };
